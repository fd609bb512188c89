#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace halvoro {

class AuthCoordinator;
class KitText;
class StyledButton;

// The Account pane: who is signed in, a privacy note and "Sign Out", which calls
// `onSignOut` (the app confirms and signs out; the window's gate then shows the sign-in
// screens). Follows the coordinator's state.
class AccountPaneView : public QWidget {
    Q_OBJECT

  public:
    AccountPaneView(AuthCoordinator* coordinator, std::function<void()> onSignOut,
                    QWidget* parent = nullptr);

    StyledButton* signOutButton() const { return signOut_; }

  private:
    void showIdentity();

    QPointer<AuthCoordinator> coordinator_;
    std::function<void()> onSignOut_;
    QWidget* avatarSlot_;
    KitText* name_;
    KitText* address_;
    StyledButton* signOut_;
};

}  // namespace halvoro
