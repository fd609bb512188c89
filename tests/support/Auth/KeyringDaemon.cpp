/*
 * Runs a private gnome-keyring-daemon for tests on a given D-Bus bus. start prepares a home and
 * runtime folder, launches the daemon with its environment pointed there, feeds the unlock
 * password on stdin, and polls the bus until the Secret Service name appears.
 */
#include "KeyringDaemon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "support/ServiceProcess.h"

namespace halvoro::test {

namespace {

// A named connection is opened per probe and dropped afterwards; the inner block destroys the
// connection object first, and without the disconnect the next probe with the same name would
// reuse the old connection.
bool secretServiceIsUp(const QString& busAddress) {
    const QString name = QStringLiteral("keyring-probe");
    bool up = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
        up = bus.isConnected() && bus.interface() &&
             bus.interface()->isServiceRegistered("org.freedesktop.secrets").value();
    }
    QDBusConnection::disconnectFromBus(name);
    return up;
}

}  // namespace

std::unique_ptr<KeyringDaemon> KeyringDaemon::start(const QString& busAddress,
                                                    const QString& home) {
    if (!haveProgram("gnome-keyring-daemon")) {
        return nullptr;
    }
    const QString runtime = home + "/run";
    QDir().mkpath(runtime);
    // Owner-only access, as the XDG rules ask of a runtime folder.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(home + "/.local/share");

    // On every nullptr return below, this unique_ptr is destroyed, and the destructor stops the
    // process.
    std::unique_ptr<KeyringDaemon> daemon(new KeyringDaemon);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.remove("DISPLAY");
    daemon->process_.setProcessEnvironment(env);
    daemon->process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon->process_.setStandardOutputFile(QProcess::nullDevice());
    daemon->process_.start("gnome-keyring-daemon",
                           {"--foreground", "--components=secrets", "--unlock"});
    if (!daemon->process_.waitForStarted(5000)) {
        return nullptr;
    }
    // The daemon reads the unlock password from stdin up to its end.
    daemon->process_.write("keyring-test-password");
    daemon->process_.waitForBytesWritten(5000);
    daemon->process_.closeWriteChannel();

    // Polls every 50 ms for up to 15 s, and gives up early if the daemon exits.
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && daemon->process_.state() == QProcess::Running) {
        if (secretServiceIsUp(busAddress)) {
            return daemon;
        }
        QThread::msleep(50);
    }
    return nullptr;
}

// Asks politely first; a daemon still running after 3 s is killed.
KeyringDaemon::~KeyringDaemon() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

}  // namespace halvoro::test
