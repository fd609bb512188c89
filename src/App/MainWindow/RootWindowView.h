#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "App/MainWindow/MainWindowModel.h"
#include "Settings/ShortcutsModel.h"

namespace halvoro {

class AuthCoordinator;
class UserDefaults;

// The sign-in gate (when there is a coordinator): the sign-in screens while nobody is signed in,
// the signed-in window once someone is. At each state change the old view goes and a new one comes,
// so the sign-in fields start empty every time; the selected pane lives in the window model and
// survives.
class RootWindowView : public QWidget {
    Q_OBJECT

  public:
    RootWindowView(AuthCoordinator* coordinator, MainWindowModel* model, ShortcutsModel* shortcuts,
                   std::function<void()> onSignOut, UserDefaults& defaults,
                   QWidget* parent = nullptr);

    // The view shown now: a SignInView or a MainWindowView.
    QWidget* current() const { return current_; }

  private:
    void showState();

    QPointer<AuthCoordinator> coordinator_;
    QPointer<MainWindowModel> model_;
    QPointer<ShortcutsModel> shortcuts_;
    std::function<void()> onSignOut_;
    UserDefaults& defaults_;
    QWidget* current_ = nullptr;
    bool gated_;
};

}  // namespace halvoro
