#include "App/MainWindow/RootWindowView.h"

#include <QVBoxLayout>

#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/SignInView.h"
#include "Auth/AuthCoordinator.h"

namespace halvoro {

RootWindowView::RootWindowView(AuthCoordinator* coordinator, MainWindowModel* model,
                               ShortcutsModel* shortcuts, std::function<void()> onSignOut,
                               UserDefaults& defaults, QWidget* parent)
    : QWidget(parent),
      coordinator_(coordinator),
      model_(model),
      shortcuts_(shortcuts),
      onSignOut_(std::move(onSignOut)),
      defaults_(defaults),
      gated_(coordinator != nullptr) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (coordinator_) {
        connect(coordinator_, &AuthCoordinator::stateChanged, this, &RootWindowView::showState);
    }
    showState();
}

void RootWindowView::showState() {
    // Without a coordinator there is no gate: the window opens straight into the panes.
    const bool signedIn = !gated_ || (coordinator_ && coordinator_->isSignedIn());
    QWidget* next = nullptr;
    if (signedIn) {
        next = new MainWindowView(model_, coordinator_, shortcuts_, onSignOut_, defaults_, this);
    } else {
        next = new SignInView(coordinator_, this);
    }
    if (current_) {
        delete layout()->replaceWidget(current_, next);
        current_->hide();
        // The state may change inside a click of the old view (the account pane's sign-out).
        current_->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    current_ = next;
    current_->show();
}

}  // namespace halvoro
