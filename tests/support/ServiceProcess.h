#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "SpawnedProcess.h"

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
    std::unique_ptr<SpawnedProcess> process_;
    QString display_;
};

// A private D-Bus session bus, for the accessibility bus and the keyring daemon.
class DbusSession {
  public:
    static std::unique_ptr<DbusSession> start();
    ~DbusSession();

    QString address() const { return address_; }
    // The daemon's process, for tests that stop and resume it.
    qint64 processId() const { return process_->processId(); }

  private:
    DbusSession() = default;
    std::unique_ptr<SpawnedProcess> process_;
    QString address_;
};

// The accessibility bus and its registry on the current D-Bus session, as a desktop
// session starts them; both stop with the object.
class AccessibilityBus {
  public:
    // The helpers run in `environment`. Without `forwardOutput` their output goes nowhere,
    // so a helper the bus starts cannot hold the test's output open. None when the bus did
    // not come up.
    static std::unique_ptr<AccessibilityBus> start(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        bool forwardOutput = false);
    ~AccessibilityBus();

    // The process that answers as the registry on the bus; none when none does.
    std::optional<qint64> registryProcessId() const;

  private:
    AccessibilityBus() = default;
    // Stopped in reverse: the registry before the bus it serves.
    std::unique_ptr<SpawnedProcess> launcher_;
    std::unique_ptr<SpawnedProcess> registry_;
};

// True when `program` is on PATH.
bool haveProgram(const QString& program);

// Asks `process` to end, and kills it when it has not within 3 s.
void stopProcess(QProcess& process);

}  // namespace halvoro::test
