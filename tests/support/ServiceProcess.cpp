/*
 * Starts helper services for tests: Xvfb on a free display, a private dbus-daemon whose address is
 * its first output line, and the accessibility bus launcher with the registry daemon on the
 * current session bus. Each runs as a SpawnedProcess owned through a unique_ptr, so destroying the
 * owner stops the helper. A start that fails returns a null pointer.
 */
#include "ServiceProcess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "TestUtil.h"

namespace halvoro::test {

// findExecutable searches PATH and returns an empty string when nothing is found.
bool haveProgram(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

void stopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    // After 3000 ms without an exit it is killed, then waited for up to 1000 ms more.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

std::unique_ptr<XvfbServer> XvfbServer::start(const QString& screen) {
    if (!haveProgram("Xvfb")) {
        return nullptr;
    }
    // Try display numbers until one is free; several test processes may race for them.
    for (int number = 90 + static_cast<int>(QCoreApplication::applicationPid() % 200); number < 600;
         number += 7) {
        // Starting at 90 plus the process id modulo 200 spreads processes apart: pid 1234 tries
        // :124, then :131, :138 and so on below 600.
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        const QString lock = QString("/tmp/.X%1-lock").arg(number);
        // Either the socket or the lock file means another server holds that number.
        if (QFile::exists(socket) || QFile::exists(lock)) {
            continue;
        }
        std::unique_ptr<XvfbServer> server(new XvfbServer);
        server->display_ = QString(":%1").arg(number);
        server->process_ = SpawnedProcess::start(
            "Xvfb",
            {server->display_, "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-ac",
             "+extension", "XInputExtension", "+extension", "XTEST"},
            {});
        // A spawn failure ends the search instead of trying the next number.
        if (!server->process_) {
            return nullptr;
        }
        // Waits up to 10 s, polling every 20 ms, for the socket to appear, stopping early when
        // Xvfb exits, for example after losing the number to another process. On failure `server`
        // goes out of scope, which stops its Xvfb, and the loop moves on.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && server->process_->running() && !QFile::exists(socket)) {
            QThread::msleep(20);
        }
        if (server->process_->running() && QFile::exists(socket)) {
            return server;
        }
    }
    return nullptr;
}

XvfbServer::~XvfbServer() = default;

std::unique_ptr<DbusSession> DbusSession::start() {
    if (!haveProgram("dbus-daemon")) {
        return nullptr;
    }
    std::unique_ptr<DbusSession> bus(new DbusSession);
    // --nofork keeps the daemon itself as the spawned child, so stopping the child stops the bus;
    // --print-address=1 writes the address to the piped standard output.
    bus->process_ = SpawnedProcess::start(
        "dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"},
        {.output = SpawnedProcess::Stream::piped});
    // Without a process, or without a line within 10 s, the address stays empty and start returns
    // null.
    const auto address =
        bus->process_ ? bus->process_->readLine(std::chrono::seconds(10)) : std::nullopt;
    bus->address_ = QString::fromUtf8(address.value_or(QByteArray()).trimmed());
    if (bus->address_.isEmpty()) {
        return nullptr;
    }
    return bus;
}

DbusSession::~DbusSession() = default;

namespace {

bool accessibilityBusUp() {
    // The GetAddress call is answered only once the launcher serves the bus; each try waits at
    // most 1 s.
    const QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                             "org.a11y.Bus", "GetAddress");
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 1000).type() ==
           QDBusMessage::ReplyMessage;
}

}  // namespace

std::unique_ptr<AccessibilityBus> AccessibilityBus::start(const QProcessEnvironment& environment,
                                                          bool forwardOutput) {
    std::unique_ptr<AccessibilityBus> bus(new AccessibilityBus);
    // The same options serve both helpers.
    const SpawnedProcess::Options options{.output = forwardOutput
                                                        ? SpawnedProcess::Stream::inherited
                                                        : SpawnedProcess::Stream::discarded,
                                          .quiet = !forwardOutput,
                                          .environment = environment};
    bus->launcher_ = SpawnedProcess::start("/usr/libexec/at-spi-bus-launcher",
                                           {"--launch-immediately"}, options);
    // Returning here destroys `bus`, which stops a launcher that did start.
    if (!bus->launcher_ || !waitUntil(accessibilityBusUp, std::chrono::seconds(20))) {
        return nullptr;
    }
    bus->registry_ = SpawnedProcess::start("/usr/libexec/at-spi2-registryd", {}, options);
    return bus;
}

std::optional<qint64> AccessibilityBus::registryProcessId() const {
    const QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                             "org.a11y.Bus", "GetAddress");
    // The accessibility bus is a separate bus; its address is asked of the session bus first.
    const QDBusMessage address = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) {
        return std::nullopt;
    }
    // A named connection can be dropped by name afterwards; the inner scope ends the local
    // QDBusConnection before disconnectFromBus runs.
    const QString name = QStringLiteral("registry-process-query");
    std::optional<qint64> pid;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(address.arguments().first().toString(), name);
        // The bus daemon reports the process id of the name's owner; the reply is invalid when
        // nobody owns the name.
        const QDBusReply<uint> reply = bus.interface()->servicePid("org.a11y.atspi.Registry");
        if (reply.isValid()) {
            pid = reply.value();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return pid;
}

AccessibilityBus::~AccessibilityBus() = default;

}  // namespace halvoro::test
