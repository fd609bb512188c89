#pragma once

#include <QPointer>

#include "App/Onboarding/PracticeStage.h"
#include "Support/HalvoroTheme/CardSurface.h"

class QWidget;

namespace halvoro {

class KitText;
class LiveTranscriptText;
class MarkdownText;
class PracticeModel;
class Spinner;

// The card beside a live practice step: what the session is doing and what it produced.
// Session texts are plain text; an answer is rendered Markdown. While processing the
// streamed text is not shown, so a long answer is laid out once, when it arrives.
class PracticePreviewPanel final : public CardSurface {
    Q_OBJECT

  public:
    enum class Body { placeholder, listening, working, comparison, result, answer, error };

    static constexpr int width = 300;

    explicit PracticePreviewPanel(QWidget* parent = nullptr);

    // Shows `stage`; with `beforeAfter`, a result follows what was said when `before` has
    // text.
    void showStage(const PracticeStage& stage, const QString& partial, bool beforeAfter = false,
                   const QString& before = {});
    // Shows `model` now and at every change; `beforeAfter` compares with what was said.
    void follow(const PracticeModel* model, bool beforeAfter = false);

    Body body() const { return body_; }
    // The status word of the header; empty when idle.
    QString statusWord() const;
    QColor statusColor() const;
    // The body's texts as shown, top to bottom.
    QStringList bodyTexts() const;
    MarkdownText* answerView() const { return answerText_; }
    Spinner* spinner() const { return spinner_; }

  signals:
    // After every showStage, so observers see each state in turn, and once an answer is in
    // place (it renders off the main thread).
    void changed();

  private:
    void showModel();
    void showBody(Body body);

    QPointer<const PracticeModel> model_;
    bool beforeAfter_ = false;
    Body body_ = Body::placeholder;
    KitText* status_;
    KitText* placeholder_;
    LiveTranscriptText* listening_;
    QWidget* working_;
    Spinner* spinner_;
    QWidget* comparison_;
    KitText* before_;
    KitText* after_;
    KitText* result_;
    QWidget* answer_;
    MarkdownText* answerText_;
    KitText* error_;
    QList<QWidget*> bodies_;
};

}  // namespace halvoro
