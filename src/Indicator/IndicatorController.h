#pragma once

#include <QObject>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

#include "Indicator/IndicatorModel.h"
#include "Indicator/IndicatorState.h"
#include "Platform/PanelTimer.h"

namespace halvoro {

class DesktopScreens;
class IndicatorView;
class UserDefaults;

// Owns the recording indicator: its model and the floating window that shows it over
// every other window without ever taking the focus. The coordinator drives it through
// set, setLevel, setTranscript and setModeLabel; only set places or orders the window, and
// only set and setModeLabel resize it. A notice or an error hides itself 2.5 s after the last set.
// Main thread only.
class IndicatorController : public QObject {
    Q_OBJECT

  public:
    struct Dependencies {
        DesktopScreens& screens;
        UserDefaults& defaults;  // waveformStyle and indicatorPosition are read from it
        PanelTimerFactory makeTimer;
    };

    static constexpr std::chrono::milliseconds autoHideDelay{2500};

    IndicatorController(std::function<void()> onCancel, std::function<void()> onFinish,
                        Dependencies dependencies);
    ~IndicatorController() override;

    void set(const IndicatorState& state);
    // Stored as given; the waveform clamps it.
    void setLevel(float level);
    void setTranscript(const QString& text);
    // Refits a panel on screen about its centre, so the longer pill is never cut off.
    void setModeLabel(const QString& label);

    const IndicatorModel& model() const { return model_; }
    IndicatorView& panel() const { return *panel_; }

  private:
    void fit();
    void place();
    // The visible frame of the screen holding `point`, else the main one; none without screens.
    std::optional<QRectF> visibleFrameAt(QPointF point) const;

    DesktopScreens& screens_;
    UserDefaults& defaults_;
    IndicatorModel model_;
    std::unique_ptr<IndicatorView> panel_;
    std::unique_ptr<PanelTimer> autoHide_;
};

}  // namespace halvoro
