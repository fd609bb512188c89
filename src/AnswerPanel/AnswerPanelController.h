#pragma once

#include <QObject>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AnswerPanel/AnswerPanelModel.h"
#include "AnswerPanel/AnswerPanelState.h"
#include "Platform/PanelTimer.h"

namespace halvoro {

class AnswerPanelView;
class DesktopScreens;
class SystemAppearance;
class UserDefaults;

// Owns the answer panel: one floating window, reused for every answer, that shows the
// assistant's answer over other applications without ever taking the focus. The
// coordinator drives it (begin, appendToken, finishStreaming, showError, hide) and hears
// back through onInsert and onClose. It keeps the panel's size in the user defaults,
// scales the text with the panel and copies or inserts the answer as plain text, which a
// worker makes from the Markdown. Main thread only.
class AnswerPanelController : public QObject {
    Q_OBJECT

  public:
    struct Dependencies {
        DesktopScreens& screens;
        UserDefaults& defaults;  // the panel's size and appearance preferences
        PanelTimerFactory makeTimer;
        // The desktop's light or dark look, which "auto" follows; null: the desktop's own
        // (SystemAppearance::shared()).
        SystemAppearance* appearance = nullptr;
    };

    // A live resize ends when no resize has come for this long after the user began one.
    static constexpr std::chrono::milliseconds liveResizeQuiet{300};

    AnswerPanelController(std::function<void(const QString&)> onInsert,
                          std::function<void()> onClose, Dependencies dependencies);
    ~AnswerPanelController() override;

    void begin(const QString& question);
    void appendToken(const QString& token);
    void finishStreaming();
    void showError(const QString& message);
    void hide();
    const AnswerPanelState& state() const { return model_.state(); }

    // The view's actions. Copy and Insert act once the answer's plain text is ready (made
    // when the answer is complete, or on the click), and only while that answer is shown.
    void copyAnswer();
    void copyQuestion();
    void insert();
    void close();

    const AnswerPanelModel& model() const { return model_; }
    AnswerPanelView& panel() const { return *panel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The plain text of one answer: made on a worker, once; what waits for it runs when it
    // comes, as long as the same answer is still shown.
    struct PlainText {
        QString answer;
        std::optional<QString> text;
        bool making = false;
        std::vector<std::function<void(const QString&)>> waiting;
    };
    void withPlainText(std::function<void(const QString&)> use);
    void plainTextMade(const QString& answer, const QString& plain);

    void resolveAppearance();
    void apply(AnswerPanelState state);
    void show(const QString& description);
    void place();
    void endLiveResize();

    DesktopScreens& screens_;
    UserDefaults& defaults_;
    SystemAppearance* appearance_;
    std::function<void(const QString&)> onInsert_;
    std::function<void()> onClose_;
    AnswerPanelModel model_;
    std::unique_ptr<AnswerPanelView> panel_;
    std::unique_ptr<PanelTimer> liveResize_;
    bool userResizing_ = false;
    PlainText plain_;
};

}  // namespace halvoro
