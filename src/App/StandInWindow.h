#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace halvoro {

class AuthCoordinator;

// Serves every window opener until the main, feedback and walkthrough windows exist:
// the app's name, who is signed in, and what was asked for. Main thread.
class StandInWindow : public QWidget {
    Q_OBJECT

  public:
    explicit StandInWindow(AuthCoordinator* coordinator, QWidget* parent = nullptr);

    // Brings the window forward, saying which window `request` stands for.
    void present(const QString& request);

    QString signInText() const { return signIn_->text(); }
    QString requestText() const { return request_->text(); }

  private:
    void refreshSignIn();

    QPointer<AuthCoordinator> coordinator_;
    QLabel* signIn_ = nullptr;
    QLabel* request_ = nullptr;
};

}  // namespace halvoro
