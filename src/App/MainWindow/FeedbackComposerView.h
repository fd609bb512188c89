#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QPlainTextEdit;

namespace halvoro {

class FeedbackComposerModel;
class HalvoroSegmented;
class KitText;
class StyledButton;

// The feedback form over its model, drawn with the kit in the theme's light colours: the
// type, the message, who sends it, the last error and Cancel / Send. Escape cancels;
// Return in the message breaks the line and Ctrl+Return sends. A successful send closes
// the window through `onClose`, but only while this form is still the one shown.
class FeedbackComposerView : public QWidget {
    Q_OBJECT

  public:
    FeedbackComposerView(FeedbackComposerModel* model, std::function<void()> onClose,
                         QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    StyledButton* sendButton() const { return send_; }
    StyledButton* cancelButton() const { return cancel_; }
    HalvoroSegmented* kindPicker() const { return kinds_; }
    QAbstractButton* kindButton(int index) const;
    KitText* senderLine() const { return sender_; }
    KitText* errorLine() const { return error_; }

  private:
    void send();
    void render();

    QPointer<FeedbackComposerModel> model_;
    std::function<void()> onClose_;
    HalvoroSegmented* kinds_;
    QPlainTextEdit* editor_;
    KitText* sender_;
    KitText* error_;
    StyledButton* cancel_;
    StyledButton* send_;
};

}  // namespace halvoro
