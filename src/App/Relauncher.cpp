#include "App/Relauncher.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <cerrno>

#include "Auth/SingleInstanceURLRelay.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

constexpr int kPollIntervalMs = 100;

bool isURLArgument(const QString& argument) {
    const QUrl url(argument, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && argument.contains(QLatin1String("://"));
}

// Alive and not a zombie: a detached child is reparented, and not every parent reaps.
bool processRuns(qint64 pid) {
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 || line.mid(nameEnd + 2, 1) != "Z";
}

}  // namespace

Relauncher::Relauncher(SingleInstanceURLRelay& relay, QObject* parent)
    : QObject(parent), relay_(relay) {
    pollTimer_.setInterval(kPollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, &Relauncher::poll);
}

Relauncher::Command Relauncher::ownCommand() {
    QStringList arguments = QCoreApplication::arguments().mid(1);
    arguments.removeIf(isURLArgument);
    return {QCoreApplication::applicationFilePath(), arguments};
}

void Relauncher::relaunch(const Command& command, std::function<void(bool)> done, int timeoutMs) {
    if (running_) {
        qCInfo(Log::app()) << "relaunch: already in progress";
        return;
    }
    running_ = true;
    done_ = std::move(done);
    timeoutMs_ = timeoutMs;
    socketPath_ = relay_.socketPath();
    // The lock stays held: the new process inherits it, so no start in between finds it
    // free, and this one closes its copy once the new one took over.
    relay_.stopAccepting();
    relay_.beginHandOver();
    pid_ = 0;
    qint64 pid = 0;
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    const int lock = relay_.inheritableLock();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (lock >= 0) {
        environment.insert(QLatin1String(SingleInstanceURLRelay::kInheritedLockVariable),
                           QString::number(lock));
    }
    process.setProcessEnvironment(environment);
    const bool started = process.startDetached(&pid);
    if (lock >= 0) {
        ::close(lock);
    }
    if (!started) {
        qCWarning(Log::app()).noquote() << "relaunch: could not start" << command.program;
        relay_.withdrawHandOver(0);
        finish(false);
        return;
    }
    pid_ = pid;
    qCInfo(Log::app()) << "relaunch: started pid" << pid << "- waiting for it to take over";
    elapsed_.start();
    pollTimer_.start();
}

void Relauncher::poll() {
    if (!processRuns(pid_)) {
        qCWarning(Log::app()) << "relaunch: the new instance exited before it took over";
        relay_.withdrawHandOver(pid_);
        finish(false);
        return;
    }
    if (elapsed_.elapsed() > timeoutMs_) {
        // Taken back here, the hand-over is refused to the new process whenever it comes
        // to it, and it leaves; unless it took over just now.
        if (relay_.withdrawHandOver(pid_)) {
            finish(true);
            return;
        }
        qCWarning(Log::app()) << "relaunch: the new instance did not take over in time";
        finish(false);
        return;
    }
    // The new process names itself in the lock file once it holds the lock, whether or not
    // it could listen. Without a lock, the socket tells: connecting to a local socket is
    // immediate, it either exists and listens or not.
    const QString lockPath = relay_.lockPath();
    if (!lockPath.isEmpty()) {
        const auto instance = SingleInstanceURLRelay::runningInstance(lockPath);
        if (instance && instance->pid == pid_) {
            finish(true);
        }
    } else if (SingleInstanceURLRelay::isAnswering(socketPath_)) {
        finish(true);
    }
}

void Relauncher::finish(bool started) {
    pollTimer_.stop();
    running_ = false;
    if (started) {
        relay_.close();
    } else if (!relay_.listen()) {
        qCWarning(Log::app()) << "relaunch: could not listen on the instance socket again";
    }
    if (auto done = std::exchange(done_, {})) {
        done(started);
    }
}

}  // namespace halvoro
