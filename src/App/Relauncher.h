#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace halvoro {

class SingleInstanceURLRelay;

// Replaces the running instance with a new one: hands the instance socket over, starts
// the program detached and waits until the new process serves the socket. Only then
// may the old one quit; a start that fails, exits or stays silent gives the socket back.
// Main thread; never blocks.
class Relauncher : public QObject {
    Q_OBJECT

  public:
    static constexpr int kDefaultTimeoutMs = 10'000;

    struct Command {
        QString program;
        QStringList arguments;
    };

    // `relay` and its socket at `socketPath` are the running instance's.
    Relauncher(SingleInstanceURLRelay& relay, QString socketPath, QObject* parent = nullptr);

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
    QString socketPath_;
    QTimer pollTimer_;
    QElapsedTimer elapsed_;
    int timeoutMs_ = kDefaultTimeoutMs;
    qint64 pid_ = 0;
    bool running_ = false;
    std::function<void(bool)> done_;
};

}  // namespace halvoro
