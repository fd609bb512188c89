/*
 * Builds a plain placeholder window with the app's name, the sign-in line and a greyed request
 * line. The sign-in line is refreshed from the auth coordinator at construction and on each
 * stateChanged signal. The request line is filled only by present(), which also brings the window
 * forward.
 */
#include "App/StandInWindow.h"

#include <QFont>
#include <QVBoxLayout>

#include "Auth/AuthCoordinator.h"

namespace halvoro {

StandInWindow::StandInWindow(AuthCoordinator* coordinator, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator) {
    setWindowTitle(tr("Halvoro"));
    setObjectName("standInWindow");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(10);

    auto* name = new QLabel(tr("Halvoro"), this);
    QFont titleFont = name->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    name->setFont(titleFont);
    layout->addWidget(name);

    signIn_ = new QLabel(this);
    // Plain text, so an address or a request is shown as typed and never read as markup.
    signIn_->setTextFormat(Qt::PlainText);
    signIn_->setObjectName("signInState");
    layout->addWidget(signIn_);

    auto* missing = new QLabel(tr("The main window is not part of this build yet."), this);
    missing->setWordWrap(true);
    missing->setTextFormat(Qt::PlainText);
    layout->addWidget(missing);

    request_ = new QLabel(this);
    request_->setTextFormat(Qt::PlainText);
    request_->setObjectName("request");
    request_->setEnabled(false);
    layout->addWidget(request_);
    layout->addStretch();
    resize(440, 200);

    // With no coordinator there is no connection, and the line reads "Not signed in".
    if (coordinator_) {
        connect(coordinator_, &AuthCoordinator::stateChanged, this, &StandInWindow::refreshSignIn);
    }
    refreshSignIn();
}

void StandInWindow::present(const QString& request) {
    // Each call replaces the previous request text.
    request_->setText(tr("Asked for: %1").arg(request));
    show();
    // raise and activateWindow also bring forward a window that is already open.
    raise();
    activateWindow();
}

void StandInWindow::refreshSignIn() {
    // coordinator_ is a QPointer: once the coordinator is destroyed this reads null and the line
    // falls back to "Not signed in".
    const std::optional<QString> email =
        coordinator_ ? coordinator_->signedInEmail() : std::nullopt;
    signIn_->setText(email ? tr("Signed in as %1").arg(*email) : tr("Not signed in"));
}

}  // namespace halvoro
