#pragma once

#include <QMenu>
#include <QObject>
#include <QString>
#include <optional>

class QAction;

namespace halvoro {

// The tray item's menu, top to bottom: the inert "Halvoro" title, "Open Halvoro", the
// sign-in item, "Settings…", "Check for Updates…", "Welcome Guide…", "Send Feedback…" and
// "Quit". Main thread.
class StatusMenu : public QObject {
    Q_OBJECT

  public:
    explicit StatusMenu(QObject* parent = nullptr);

    QMenu* menu() { return &menu_; }
    QAction* authItem() const { return authItem_; }

    // "Sign Out (<email>)" while signed in, "Sign In…" otherwise.
    void showSignedIn(const std::optional<QString>& email);

  signals:
    void openRequested();
    void signInRequested();
    void signOutRequested();
    void settingsRequested();
    void checkForUpdatesRequested();
    void welcomeGuideRequested();
    void feedbackRequested();
    void quitRequested();

  private:
    QMenu menu_;
    QAction* authItem_ = nullptr;
    bool signedIn_ = false;
};

}  // namespace halvoro
