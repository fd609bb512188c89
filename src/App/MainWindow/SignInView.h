#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "Auth/AuthCoordinator.h"

class QAbstractButton;
class QLineEdit;

namespace halvoro {

class KitText;
class Spinner;
class StyledButton;

// The signed-out screens (sign in, create an account, confirm the code, ask for a reset
// code, set a new password) drawn over the sign-in coordinator: the view shows the
// coordinator's screen, busy state and error text and hands every action to it, texts as
// typed. The e-mail and code fields belong to the view and keep their texts across
// screens, except that each request for a new code ("Create account", "Send reset code",
// "Resend code") empties the code field, so an earlier code never joins the new one, and so
// does a sign-in that lands on the code screen for an unconfirmed address. The
// password fields empty at every change of screen, and a new view starts empty, so no
// typed password outlives the screen it was typed for. While busy every button and link
// is disabled and the fields stay editable. Return in a field presses the screen's primary
// button. Shown, and at every change of screen, the screen is ready for typing: the focus
// starts in its first field.
class SignInView : public QWidget {
    Q_OBJECT

  public:
    explicit SignInView(AuthCoordinator* coordinator, QWidget* parent = nullptr);

    QLineEdit* emailField() const { return email_; }
    QLineEdit* passwordField() const { return password_; }
    QLineEdit* codeField() const { return code_; }
    QLineEdit* newPasswordField() const { return newPassword_; }
    StyledButton* primaryButton() const { return primary_; }
    KitText* title() const { return title_; }
    KitText* subtitle() const { return subtitle_; }
    KitText* errorLine() const { return error_; }
    // The buttons and links the current screen shows, top to bottom, the primary one
    // included.
    QList<QAbstractButton*> visibleButtons() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    StyledButton* makeLink(const QString& title, QWidget* parent);
    void submit();
    // After an action that may have asked the service for a new code.
    void clearCodeIfSent();
    void render();
    // After a submit the coordinator refused: the focus goes where the error points.
    void focusAfterError(const QString& error);

    QPointer<AuthCoordinator> coordinator_;
    KitText* title_;
    KitText* subtitle_;
    StyledButton* google_;
    QWidget* divider_;
    QLineEdit* email_;
    QLineEdit* password_;
    QLineEdit* code_;
    QLineEdit* newPassword_;
    StyledButton* primary_;
    QWidget* codeLinks_;
    StyledButton* resend_;
    StyledButton* differentEmail_;
    KitText* error_;
    Spinner* spinner_;
    StyledButton* cancelGoogle_;
    QWidget* signInLinks_;
    StyledButton* createAccount_;
    StyledButton* forgot_;
    StyledButton* haveAccount_;
    StyledButton* backToSignIn_;
    bool waitingForGoogle_ = false;
    bool submitted_ = false;
    QPointer<QWidget> focusAtSubmit_;
    std::optional<AuthCoordinator::Screen::Kind> shownScreen_;
};

}  // namespace halvoro
