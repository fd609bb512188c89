#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "Platform/PanelTimer.h"

namespace halvoro {

class DesktopScreens;
class SuggestionView;

// Offers a correction as a new dictionary term in a small floating panel near the bottom
// of the main screen, without taking the focus from the application in front. At most one
// offer is on screen; it goes away by itself after 8 s. Main thread only.
class SuggestionController : public QObject {
    Q_OBJECT

  public:
    struct Dependencies {
        DesktopScreens& screens;
        PanelTimerFactory makeTimer;
    };

    static constexpr std::chrono::milliseconds autoDismissDelay{8000};
    static constexpr double bottomOffset = 120;

    explicit SuggestionController(Dependencies dependencies);
    ~SuggestionController() override;

    // Replaces any offer on screen by a new panel for this pair. "Add" runs `onAdd`, then
    // dismisses.
    void show(const QString& phrase, const QString& canonical, std::function<void()> onAdd);
    // Takes the offer off screen; nothing happens when none is shown.
    void dismiss();

    // The panel of the offer on screen; null when nothing is shown.
    SuggestionView* panel() const { return panel_; }

  private:
    DesktopScreens& screens_;
    QPointer<SuggestionView> panel_;
    std::unique_ptr<PanelTimer> autoDismiss_;
};

}  // namespace halvoro
