#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace halvoro {

class FeedbackComposerModel;

// The feedback form over its model: the type, the message, who sends it, the last error
// and Cancel / Send. Escape cancels; Return in the message breaks the line and Ctrl+Return
// sends. A successful send closes the window through `onClose`, but only while this form
// is still the one shown.
class FeedbackComposerView : public QWidget {
    Q_OBJECT

  public:
    FeedbackComposerView(FeedbackComposerModel* model, std::function<void()> onClose,
                         QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* cancelButton() const { return cancel_; }
    QAbstractButton* kindButton(int index) const;
    QLabel* senderLine() const { return sender_; }
    QLabel* errorLine() const { return error_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void send();
    void render();
    void showChosenKind();

    QPointer<FeedbackComposerModel> model_;
    std::function<void()> onClose_;
    QButtonGroup* kinds_;
    QPlainTextEdit* editor_;
    QLabel* sender_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* send_;
};

}  // namespace halvoro
