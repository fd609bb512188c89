#pragma once

#include <QElapsedTimer>
#include <QList>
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
// accept only pauses accepting. A peer is served for at most kMessageTimeoutMs. Every
// waiting peer's line is read before any peer is let go, and a peer is let go only once it
// has been silent past its deadline: kMessageTimeoutMs (dropped), or, while kMaxConnections
// peers are served or descriptors run out, kCrowdedSilenceMs (told to try again: a start
// writes its line as it connects, so silent peers cannot hold the relay). At the limit with
// no silent peer, accepting waits and newcomers wait in the backlog. Main thread only.
//
// Which process is the instance is decided by a lock on a file (flock), when a lock path
// is given; the socket only carries the messages. The instance writes its pid and the
// socket it listens at into the lock file, so that a start in another session (another
// runtime folder, or none) finds it, and a relaunch knows when the new process took over.
// A start that takes the lock while a listener of this user holds the recorded or the default
// socket (the instance's lock file was deleted) hands over to it instead, however long that
// instance takes to answer. The lock file and its folder are used only while this account
// owns them. A relaunched
// process inherits the locked descriptor, named to it in kInheritedLockVariable, so the
// lock is never free between the two. Both processes then hold the lock, so which of them
// is the instance is settled in the lock file: the old one marks it as handed over, the new
// one takes it only while that mark stands, and the old one takes it back by removing the
// mark; each step under a record lock, so that exactly one of them wins.
//
// A start that reached the instance's socket waits for the answer up to kReplyTimeoutMs,
// however slow a loaded instance is; past it the start gives up and closes its end. The
// instance takes a line only once its answer reached the start, so a start that gave up
// took no answer exactly when the instance took no line.
// A socket path that starts with "@" names a socket in the abstract namespace, which any
// local account can reach: there the peer's account is checked on both ends, and when
// another account holds the name, the instance listens in a private folder instead.
class SingleInstanceURLRelay : public QObject {
    Q_OBJECT

  public:
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxConnections = 32;
    static constexpr int kMessageTimeoutMs = 2000;
    static constexpr int kCrowdedSilenceMs = 100;
    // How long a second start keeps trying to reach an instance that is still starting, or
    // to become the instance after one that is quitting.
    static constexpr int kHandOverWaitMs = 10'000;
    // How long a start waits for the instance's answer once it has connected.
    static constexpr int kReplyTimeoutMs = 20'000;
    // The environment variable that names the inherited lock descriptor to a relaunch.
    static constexpr char kInheritedLockVariable[] = "HALVORO_INSTANCE_LOCK_FD";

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

    // Makes this process the instance: takes the lock (or adopts the one a relaunching
    // instance handed down, unless it took the hand-over back), then listens, taking over a
    // socket file a crashed instance left behind (one that refuses connections). True only
    // when listening. False when another instance holds the lock (or, without a usable lock,
    // the socket), or answers at its socket, and when the lock is ours but the socket cannot
    // be made: `holdsLock()` then tells that this process is the instance without the
    // relay. With the lock already held (after `stopAccepting`), listens again.
    bool listen();
    bool isListening() const { return listenFd_ >= 0; }
    bool holdsLock() const { return lockFd_ >= 0; }
    // Where this instance listens: the socket path given, or its private fallback.
    QString socketPath() const { return listeningPath_.isEmpty() ? socketPath_ : listeningPath_; }
    const QString& lockPath() const { return lockPath_; }
    // Whether an instance of this user answers at `socketPath`.
    static bool isAnswering(const QString& socketPath);
    // Quit or relaunch has begun: stops listening and removes the socket file, keeping the
    // lock. Every peer waiting or being served whose line was not taken is told to try again,
    // so a late start retries and becomes (or reaches) the next instance.
    void stopAccepting();
    // Stops accepting and lets go of the lock.
    void close();
    // Before a relaunch: marks the lock file as handed over, which the new process needs
    // to take the instance's place.
    void beginHandOver();
    // The relaunch ended without the new process (`pid`) taking over in time: removes the
    // mark unless that process has taken over already, which this answers (true).
    bool withdrawHandOver(qint64 pid);
    // A copy of the locked descriptor that a started program inherits (not closed on exec),
    // or -1; the caller closes it once the program started.
    int inheritableLock() const;

    // What a start became.
    struct Start {
        // withdrawn: a relaunched process that came after the old instance took the
        // hand-over back; its links, if any, were handed to that instance.
        enum class Role { instance, handedOver, withdrawn, failed };
        Role role = Role::failed;
        QList<QUrl> urls;  // an instance's links that no other instance took
    };
    // A start: becomes the instance, or hands each of `urls` (a reopen when there are none)
    // to the instance the lock file names, or to the default socket when it names none or
    // cannot be reached. A start that finds neither (an instance still starting, or quitting)
    // tries again for up to `waitMs`; a line the instance did not answer within
    // `replyTimeoutMs` fails the start (and was not taken).
    Start listenOrHandOver(const QList<QUrl>& urls, int waitMs = kHandOverWaitMs,
                           int replyTimeoutMs = kReplyTimeoutMs);

    // Hands `url` to the running instance; true once that instance has confirmed it.
    static bool forwardToRunningInstance(const QString& socketPath, const QUrl& url,
                                         int timeoutMs = kReplyTimeoutMs);
    // Asks the running instance to bring its window forward (a plain second start); true
    // once that instance has confirmed.
    static bool requestReopen(const QString& socketPath, int timeoutMs = kReplyTimeoutMs);

  signals:
    void urlReceived(const QUrl& url);
    void reopenRequested();

  private:
    struct Connection {
        QLocalSocket* socket = nullptr;
        qint64 since = 0;  // ms on `clock_` when accepted
    };
    void acceptPending();
    bool makeRoom();
    void serve(int fd);
    void readLine(QLocalSocket* socket);
    // Forgets `socket` as a connection being served; false when it was let go already.
    bool release(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    // Answers and lets `socket` go; true when the answer reached the start.
    bool answer(QLocalSocket* socket, const QByteArray& reply);
    bool adoptInheritedLock();
    // Takes the instance's place when the record (read through the inherited `fd`) still
    // names a hand-over, naming this process there; under the record lock.
    bool takeHandOver(int fd);
    bool anotherInstanceListens() const;
    enum class Sent { confirmed, notConnected, unconfirmed };
    static Sent send(const QString& socketPath, const QByteArray& line, int timeoutMs);
    // Sends to the recorded socket, or the default one when that cannot be reached.
    static Sent sendToInstance(const QString& lockPath, const QString& socketPath,
                               const QByteArray& line, int replyTimeoutMs);

    bool bindSocket(const QString& path);
    bool bindPrivateSocket();
    void writeInstance(bool handingOver = false);
    void removeSocketFile();

    QString socketPath_;
    QString lockPath_;
    QString listeningPath_;  // the socket bound, when it is not `socketPath_`
    QString privateFolder_;  // the folder made for it
    int lockFd_ = -1;
    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool acceptPaused_ = false;
    bool handOverWithdrawn_ = false;
    QElapsedTimer clock_;
    std::vector<Connection> connections_;  // oldest first
};

}  // namespace halvoro
