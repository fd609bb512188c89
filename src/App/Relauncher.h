#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace halvoro {

class SingleInstanceURLRelay;

// Replaces the running instance with a new one: stops accepting on the instance socket,
// starts the program detached with the locked descriptor inherited, and waits until the
// new process took over: its pid is the one the lock file names (it holds the lock, with
// or without a socket), or, without a lock, it serves the socket. Only then does the old
// one close its copy of the lock and may quit; a start that fails, exits or stays silent
// gives the socket back, and the hand-over is taken back in the lock file: a new process
// that comes to it late leaves, so one instance runs, this one.
// Main thread; never blocks.
class Relauncher : public QObject {
    Q_OBJECT

  public:
    static constexpr int kDefaultTimeoutMs = 10'000;

    struct Command {
        QString program;
        QStringList arguments;
    };

    // `relay` is the running instance's.
    explicit Relauncher(SingleInstanceURLRelay& relay, QObject* parent = nullptr);

    // This program with its own arguments minus any URL.
    static Command ownCommand();

    // `done(true)` once the new instance serves the socket, `done(false)` when it did not
    // come up (the socket is ours again). One relaunch at a time.
    void relaunch(const Command& command, std::function<void(bool)> done,
                  int timeoutMs = kDefaultTimeoutMs);
    bool isRunning() const { return running_; }
    // The process started by the last relaunch; 0 when none started.
    qint64 lastPid() const { return pid_; }

  private:
    void poll();
    void finish(bool started);

    SingleInstanceURLRelay& relay_;
    QString socketPath_;  // where the instance listened before the hand-over
    QTimer pollTimer_;
    QElapsedTimer elapsed_;
    int timeoutMs_ = kDefaultTimeoutMs;
    qint64 pid_ = 0;
    bool running_ = false;
    std::function<void(bool)> done_;
};

}  // namespace halvoro
