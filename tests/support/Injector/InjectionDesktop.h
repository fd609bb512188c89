#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "support/ServiceProcess.h"

namespace halvoro::test {

// A private desktop for injection tests: an X server, a D-Bus session with the
// accessibility bus and registry, and our target application with a focused text field.
// Points this process's DISPLAY and DBUS_SESSION_BUS_ADDRESS at it.
class InjectionDesktop {
  public:
    // None when a service is missing or does not come up; `why` says which.
    static std::unique_ptr<InjectionDesktop> start(QString* why);
    ~InjectionDesktop();

    // The field's text as the application last reported it.
    QString fieldText();
    // Sends a command to the application and waits for a line starting with `answer`.
    std::optional<QByteArray> ask(const QByteArray& command, const QByteArray& answer);
    // Waits until the field reads `text`; false after the timeout.
    bool waitForField(const QString& text);
    bool sawShortcut();
    void clearField();
    // Gives the application's window the input focus.
    void focusTarget();

  private:
    InjectionDesktop() = default;
    void readTarget();

    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<DbusSession> bus_;
    QProcess launcher_;
    QProcess registry_;
    QProcess target_;
    unsigned long window_ = 0;
    QString field_;
    bool shortcut_ = false;
    QList<QByteArray> lines_;
};

}  // namespace halvoro::test
