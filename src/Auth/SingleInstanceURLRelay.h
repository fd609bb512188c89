#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

class QLocalSocket;
class QSocketNotifier;

namespace halvoro {

// Lets a second start of the app hand a URL (a "halvoro://" link opened by the browser)
// to the instance already running, over a local socket only this user can reach. The
// running instance listens; the second one forwards and exits.
//
// The listening socket is our own rather than QLocalServer's, which closes the server and
// deletes the socket file on the first failed accept (out of descriptors): here a failed
// accept only pauses accepting. At most kMaxConnections peers are served at once, each for
// at most kMessageTimeoutMs; a peer past either is dropped. A new peer at the limit pushes
// out the oldest, so silent peers delay a real forward by nothing. Main thread only.
//
// Which process is the instance is decided by a lock on a file (flock), when a lock path
// is given; the socket only carries the messages. The instance writes its pid and the
// socket it listens at into the lock file, so that a start in another session (another
// runtime folder, or none) finds it, and a relaunch knows when the new process took over.
// A socket path that starts with "@" names a socket in the abstract namespace, which any
// local account can reach: there the peer's account is checked on both ends, and when
// another account holds the name, the instance listens in a private folder instead.
class SingleInstanceURLRelay : public QObject {
    Q_OBJECT

  public:
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 16;
    static constexpr int kMessageTimeoutMs = 2000;
    // How long a second start keeps trying to reach an instance that is still starting.
    static constexpr int kHandOverWaitMs = 5000;

    // What the instance wrote into its lock file.
    struct Instance {
        qint64 pid = 0;
        QString socketPath;  // empty: it runs without the relay
    };

    // `socketPath`: the socket file, in a directory only this user can enter, or "@" and an
    // abstract name. `lockPath`: the file whose lock makes the instance; none: the socket
    // decides alone.
    explicit SingleInstanceURLRelay(QString socketPath, QString lockPath = {},
                                    QObject* parent = nullptr);
    // Stops listening and removes the socket file this relay made.
    ~SingleInstanceURLRelay() override;

    SingleInstanceURLRelay(const SingleInstanceURLRelay&) = delete;
    SingleInstanceURLRelay& operator=(const SingleInstanceURLRelay&) = delete;

    // In the user's runtime directory; an abstract name with the user's id in it when that
    // directory is read-only or its path leaves no room for the socket's name.
    static QString defaultSocketPath();
    // In the user's cache folder, whatever the session's runtime folder: one instance per
    // user in every session.
    static QString defaultLockPath();
    // The instance named in the lock file at `lockPath`; none when nothing was written.
    static std::optional<Instance> runningInstance(const QString& lockPath);

    // Makes this process the instance: takes the lock, then listens, taking over a socket
    // file a crashed instance left behind (one that refuses connections). False when another
    // instance holds the lock (or, without a usable lock, the socket). True with
    // `isListening()` false when the lock is ours but the socket cannot be made.
    bool listen();
    bool isListening() const { return listenFd_ >= 0; }
    // Where this instance listens: the socket path given, or its private fallback.
    QString socketPath() const { return listeningPath_.isEmpty() ? socketPath_ : listeningPath_; }
    const QString& lockPath() const { return lockPath_; }
    // Whether an instance of this user answers at `socketPath`.
    static bool isAnswering(const QString& socketPath);
    // Stops listening, removes the socket file and lets go of the lock, so that another
    // instance can take over (a relaunch). Peers being served are dropped.
    void close();

    // Hands `url` to the running instance; true once that instance has confirmed it.
    static bool forwardToRunningInstance(const QString& socketPath, const QUrl& url,
                                         int timeoutMs = 3000);
    // Asks the running instance to bring its window forward (a plain second start); true
    // once that instance has confirmed.
    static bool requestReopen(const QString& socketPath, int timeoutMs = 3000);
    // A second start: hands each of `urls` (a reopen when there are none) to the instance
    // the lock file names, or to `socketPath` when it names none. An instance still
    // starting (its socket not bound yet) is tried again for up to `waitMs`; a message the
    // instance took but did not confirm is not sent again. True once every one is confirmed.
    static bool handOver(const QString& lockPath, const QString& socketPath,
                         const QList<QUrl>& urls, int waitMs = kHandOverWaitMs);

  signals:
    void urlReceived(const QUrl& url);
    void reopenRequested();

  private:
    void acceptPending();
    void serve(int fd);
    void drop(QLocalSocket* socket);
    enum class Sent { confirmed, notConnected, unconfirmed };
    static Sent send(const QString& socketPath, const QByteArray& line, int timeoutMs);

    bool bindSocket(const QString& path);
    bool bindPrivateSocket();
    void writeInstance();
    void removeSocketFile();

    QString socketPath_;
    QString lockPath_;
    QString listeningPath_;  // the socket bound, when it is not `socketPath_`
    QString privateFolder_;  // the folder made for it
    int lockFd_ = -1;
    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool acceptPaused_ = false;
    std::vector<QLocalSocket*> connections_;  // oldest first
};

}  // namespace halvoro
