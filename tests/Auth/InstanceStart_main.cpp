// Stands in for a start of the app with its default instance paths: becomes the instance
// and prints what it receives (its own links first), or hands its links over to the
// instance and exits. Each printed line also goes to the file INSTANCE_LOG names, which a
// relaunched instance shares.
//   auth_instance_start [<url>...]
// An instance reads commands on stdin:
//   quit <ms>   quits as the app does: stops accepting, then a teardown of <ms>
//   relaunch [<ms>]  replaces itself with a new start, as the app's relaunch does, waiting
//                    <ms> (by default the app's time) for it to take over
// INSTANCE_RELAUNCHED_DELAY_MS: a relaunched start waits that long before it starts, as a
// slow machine's start does.
// INSTANCE_LINK_WORK_MS: the instance works that long (CPU time) on each link it receives,
// as the app does when it brings its window forward.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <ctime>

#include "App/Relauncher.h"
#include "Auth/SingleInstanceURLRelay.h"

int main(int argc, char** argv) {
    using halvoro::SingleInstanceURLRelay;
    QCoreApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) {
        urls.append(QUrl::fromEncoded(QByteArray(argv[i])));
    }
    const QByteArray logPath = qgetenv("INSTANCE_LOG");
    const auto say = [&](const QByteArray& line) {
        const QByteArray text =
            QByteArray::number(QCoreApplication::applicationPid()) + ' ' + line + '\n';
        std::fputs(text.constData(), stdout);
        std::fflush(stdout);
        if (!logPath.isEmpty()) {
            const int fd =
                ::open(logPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), text.size());
                ::close(fd);
            }
        }
    };
    if (qEnvironmentVariableIsSet(SingleInstanceURLRelay::kInheritedLockVariable)) {
        QThread::msleep(qEnvironmentVariableIntValue("INSTANCE_RELAUNCHED_DELAY_MS"));
    }
    SingleInstanceURLRelay relay(SingleInstanceURLRelay::defaultSocketPath(),
                                 SingleInstanceURLRelay::defaultLockPath());
    const SingleInstanceURLRelay::Start start = relay.listenOrHandOver(urls);
    if (start.role != SingleInstanceURLRelay::Start::Role::instance) {
        return start.role == SingleInstanceURLRelay::Start::Role::failed ? 1 : 0;
    }
    const int linkWorkMs = qEnvironmentVariableIntValue("INSTANCE_LINK_WORK_MS");
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived, [&](const QUrl& url) {
        say("url " + url.toEncoded());
        const auto cpuMs = [] {
            timespec now{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
        };
        for (const auto until = cpuMs() + linkWorkMs; cpuMs() < until;) {
        }
    });
    QObject::connect(&relay, &SingleInstanceURLRelay::reopenRequested, [&] { say("reopen"); });
    say("instance at " + relay.socketPath().toUtf8());
    for (const QUrl& url : start.urls) {
        say("url " + url.toEncoded());
    }

    halvoro::Relauncher relauncher(relay);
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        const QByteArray command = QByteArray(buffer, got).trimmed();
        if (command.startsWith("quit ")) {
            relay.stopAccepting();
            QThread::msleep(command.mid(5).toULong());
            QCoreApplication::exit(0);
        } else if (command.startsWith("relaunch")) {
            const int timeoutMs = command.size() > 9 ? command.mid(9).toInt()
                                                     : halvoro::Relauncher::kDefaultTimeoutMs;
            relauncher.relaunch(
                halvoro::Relauncher::ownCommand(),
                [&](bool started) {
                    say(started ? "relaunched"
                                : "relaunch failed " + QByteArray::number(relauncher.lastPid()));
                    if (started) {
                        QCoreApplication::exit(0);
                    }
                },
                timeoutMs);
        }
    });
    return QCoreApplication::exec();
}
