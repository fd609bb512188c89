#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace halvoro::test {

// A private X server for tests that need a display. It listens on a display number
// of its own, never on TCP, and is killed with the fixture.
class XvfbServer {
  public:
    // Starts Xvfb; returns none when it is not installed or fails to come up.
    static std::unique_ptr<XvfbServer> start(const QString& screen = "1280x800x24");
    ~XvfbServer();

    QString display() const { return display_; }  // e.g. ":93"

  private:
    XvfbServer() = default;
    QProcess process_;
    QString display_;
};

// A private D-Bus session bus, for the accessibility bus and the keyring daemon.
class DbusSession {
  public:
    static std::unique_ptr<DbusSession> start();
    ~DbusSession();

    QString address() const { return address_; }

  private:
    DbusSession() = default;
    QProcess process_;
    QString address_;
};

// True when `program` is on PATH.
bool haveProgram(const QString& program);

}  // namespace halvoro::test
