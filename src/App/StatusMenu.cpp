#include "App/StatusMenu.h"

#include <QAction>

namespace halvoro {

namespace {

// Menu texts treat "&" as a mnemonic marker; an address is shown as it is.
QString literalMenuText(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

StatusMenu::StatusMenu(QObject* parent) : QObject(parent) {
    QAction* title = menu_.addAction(tr("Halvoro"));
    title->setEnabled(false);
    connect(menu_.addAction(tr("Open Halvoro")), &QAction::triggered, this,
            &StatusMenu::openRequested);
    authItem_ = menu_.addAction(tr("Sign In…"));
    connect(authItem_, &QAction::triggered, this, [this] {
        if (signedIn_) {
            emit signOutRequested();
        } else {
            emit signInRequested();
        }
    });
    menu_.addSeparator();
    // A tray menu carries no key hints: no key reaches it while it is closed.
    connect(menu_.addAction(tr("Settings…")), &QAction::triggered, this,
            &StatusMenu::settingsRequested);
    connect(menu_.addAction(tr("Check for Updates…")), &QAction::triggered, this,
            &StatusMenu::checkForUpdatesRequested);
    connect(menu_.addAction(tr("Welcome Guide…")), &QAction::triggered, this,
            &StatusMenu::welcomeGuideRequested);
    connect(menu_.addAction(tr("Send Feedback…")), &QAction::triggered, this,
            &StatusMenu::feedbackRequested);
    menu_.addSeparator();
    connect(menu_.addAction(tr("Quit")), &QAction::triggered, this, &StatusMenu::quitRequested);
}

void StatusMenu::showSignedIn(const std::optional<QString>& email) {
    signedIn_ = email.has_value();
    authItem_->setText(signedIn_ ? tr("Sign Out (%1)").arg(literalMenuText(*email))
                                 : tr("Sign In…"));
    authItem_->setEnabled(true);
}

}  // namespace halvoro
