#include "Auth/SingleInstanceURLRelay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <expected>
#include <memory>
#include <optional>
#include <vector>

#include "Support/Log.h"
#include "Support/OwnFolder.h"

namespace halvoro {

namespace {

constexpr int kListenBacklog = 64;
// How long accepting pauses after a failed accept (out of descriptors or memory); the
// peer waits in the backlog meanwhile.
constexpr int kAcceptRetryMs = 200;
// Not a URL (no scheme), so it can never be taken for a forwarded link.
constexpr char kReopenMessage[] = "reopen";
// An earlier version's start asks with it whether an instance serves the socket; answered,
// never passed on.
constexpr char kPingMessage[] = "ping";
// The instance's answers: the line was taken; or it was not, and the next instance will.
constexpr char kTakenReply[] = "ok\n";
constexpr char kRetryReply[] = "retry\n";
// Between a second start's tries to reach an instance that is still starting.
constexpr int kHandOverRetryMs = 100;
// The lock file's third line: the instance runs, or it hands over to a relaunched process.
// A record without it was written by an earlier version, which knew no taking back.
constexpr char kRunningState[] = "instance";
constexpr char kHandingOverState[] = "handing over";

// A lock on the lock file's record that belongs to this process, not to the descriptor as
// the instance lock does: a relaunched process shares that descriptor with the one that
// started it, and this is what keeps their steps on the record apart.
class RecordLock {
  public:
    explicit RecordLock(int fd) : fd_(fd) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        while (::fcntl(fd_, F_SETLKW, &lock) != 0 && errno == EINTR) {
        }
    }
    ~RecordLock() {
        struct flock unlock {};
        unlock.l_type = F_UNLCK;
        unlock.l_whence = SEEK_SET;
        ::fcntl(fd_, F_SETLK, &unlock);
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

  private:
    int fd_;
};

// The record's lines, read through `fd`.
QList<QByteArray> recordLines(int fd) {
    char buffer[1024];
    const ssize_t length = ::pread(fd, buffer, sizeof(buffer), 0);
    return length > 0 ? QByteArray(buffer, length).split('\n') : QList<QByteArray>();
}

QString failure(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Opens (making it) the lock file without following a link at its name or at its folder's:
// the folder is the program's own, and a link there may lead into a folder of the user's.
// Both must be this account's: another account's lock is never taken or written. Never
// blocks: a FIFO at the name opens without a reader and is refused as no regular file.
std::expected<int, QString> openLockFile(const QString& path) {
    const QFileInfo info(path);
    const int folder = ::open(QFile::encodeName(info.path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return std::unexpected(failure(info.path(), errno));
    }
    if (const auto ours = OwnFolder::checkOurs(folder, info.path()); !ours) {
        ::close(folder);
        return std::unexpected(ours.error());
    }
    const int fd =
        ::openat(folder, QFile::encodeName(info.fileName()).constData(),
                 O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    const int error = errno;
    ::close(folder);
    if (fd < 0) {
        return std::unexpected(failure(path, error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::unexpected(QStringLiteral("%1 is not a regular file").arg(path));
    }
    if (const auto ours = OwnFolder::checkOurs(fd, path); !ours) {
        ::close(fd);
        return std::unexpected(ours.error());
    }
    return fd;
}

// The socket file is private to the user already; the peer's uid is checked as well so a
// misconfigured directory cannot let another account in.
bool peerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == getuid();
}

bool isAbstract(const QString& path) {
    return path.startsWith(u'@');
}

struct Address {
    sockaddr_un address{};
    socklen_t length = 0;
    const sockaddr* raw() const { return reinterpret_cast<const sockaddr*>(&address); }
};

std::optional<Address> addressOf(const QString& path) {
    Address result;
    result.address.sun_family = AF_UNIX;
    const bool abstract = isAbstract(path);
    // An abstract name starts with a NUL byte; its length, not a terminator, ends it.
    const QByteArray native = abstract ? path.mid(1).toUtf8() : QFile::encodeName(path);
    const auto offset = static_cast<size_t>(abstract ? 1 : 0);
    if (native.isEmpty() ||
        offset + static_cast<size_t>(native.size()) >= sizeof(result.address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(result.address.sun_path + offset, native.constData(),
                static_cast<size_t>(native.size()));
    result.length = abstract ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                      static_cast<size_t>(native.size()))
                             : static_cast<socklen_t>(sizeof(result.address));
    return result;
}

// A connected socket to the instance at `path`, or -1. Never waits: a full backlog is a
// failure like any other.
int connectTo(const QString& path) {
    const std::optional<Address> address = addressOf(path);
    if (!address) {
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, address->raw(), address->length) != 0 || !peerIsThisUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

enum class Probe { nobody, stale, held };

// Whether an instance holds the socket. Only a refused connection proves the file stale:
// a full backlog (an instance busy or out of descriptors) still belongs to a live one.
Probe probe(const Address& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return Probe::held;  // cannot tell; never take over on a guess
    }
    const int result = ::connect(fd, address.raw(), address.length);
    const int error = errno;
    ::close(fd);
    if (result == 0) {
        return Probe::held;
    }
    switch (error) {
        case ENOENT:
            return Probe::nobody;
        case ECONNREFUSED:
            return Probe::stale;
        default:
            return Probe::held;
    }
}

// Whether a live listener of this user holds the socket: it takes the connection (a stopped
// process's socket still queues it), or its backlog is full at a socket file, which only this
// user can make in its folder. Never waits for an answer.
bool heldByThisUser(const QString& path) {
    const std::optional<Address> address = addressOf(path);
    if (!address) {
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    const int result = ::connect(fd, address->raw(), address->length);
    const int error = errno;
    const bool held = result == 0 ? peerIsThisUser(fd) : error == EAGAIN && !isAbstract(path);
    ::close(fd);
    return held;
}

bool writableFolder(const QString& path) {
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

}  // namespace

SingleInstanceURLRelay::SingleInstanceURLRelay(QString socketPath, QString lockPath,
                                               QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)), lockPath_(std::move(lockPath)) {
    clock_.start();
    // As Qt's own sockets do once they write: a write to a pipe or socket whose reader has
    // gone fails instead of ending the process. The relay answers with plain sends, and an
    // instance's output may go to a pipe whose reader (the process that started it) is gone.
    ::signal(SIGPIPE, SIG_IGN);
}

SingleInstanceURLRelay::~SingleInstanceURLRelay() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        removeSocketFile();
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SingleInstanceURLRelay::removeSocketFile() {
    const QString path = socketPath();
    if (!isAbstract(path)) {
        QFile::remove(path);
    }
    if (!privateFolder_.isEmpty()) {
        QDir().rmdir(privateFolder_);
    }
    listeningPath_.clear();
    privateFolder_.clear();
}

void SingleInstanceURLRelay::stopAccepting() {
    if (listenFd_ >= 0) {
        // Peers still in the backlog connected to this instance: each is told to try again
        // rather than cut off with its line unread.
        for (;;) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                break;
            }
            char unread[512];
            while (::recv(fd, unread, sizeof(unread), MSG_DONTWAIT) > 0) {
            }
            ::send(fd, kRetryReply, sizeof(kRetryReply) - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
            ::close(fd);
        }
        delete notifier_;
        notifier_ = nullptr;
        acceptPaused_ = false;
        ::close(listenFd_);
        listenFd_ = -1;
        removeSocketFile();
    }
    while (!connections_.empty()) {
        QLocalSocket* socket = connections_.front().socket;
        socket->readAll();
        answer(socket, kRetryReply);
    }
}

void SingleInstanceURLRelay::close() {
    stopAccepting();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

int SingleInstanceURLRelay::inheritableLock() const {
    return lockFd_ >= 0 ? ::fcntl(lockFd_, F_DUPFD, 3) : -1;
}

QString SingleInstanceURLRelay::defaultSocketPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime + QStringLiteral("/halvoro-instance");
    if (writableFolder(runtime) && addressOf(path)) {
        return path;
    }
    return QStringLiteral("@halvoro-instance-%1").arg(getuid());
}

QString SingleInstanceURLRelay::defaultLockPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const auto folder = OwnFolder::open(cache, QStringLiteral("Halvoro"));
    if (!folder) {
        qCWarning(Log::app()).noquote()
            << QStringLiteral("url relay: no instance lock (%1); the socket decides")
                   .arg(Log::escaped(folder.error()));
        return {};
    }
    return cache + QStringLiteral("/Halvoro/instance.lock");
}

std::optional<SingleInstanceURLRelay::Instance> SingleInstanceURLRelay::runningInstance(
    const QString& lockPath) {
    // Never blocks or follows a link: the file is ours, but read as if it might not be.
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    char buffer[1024];
    ssize_t length = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
        length = ::pread(fd, buffer, sizeof(buffer), 0);
    }
    ::close(fd);
    if (length <= 0) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = QByteArray(buffer, length).split('\n');
    // Complete only once both lines and their endings are there.
    if (lines.size() < 3) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0) {
        return std::nullopt;
    }
    return Instance{pid, QString::fromUtf8(lines[1])};
}

void SingleInstanceURLRelay::writeInstance(bool handingOver) {
    if (lockFd_ < 0) {
        return;
    }
    const QByteArray record = QByteArray::number(static_cast<qint64>(::getpid())) + '\n' +
                              (isListening() ? socketPath().toUtf8() : QByteArray()) + '\n' +
                              (handingOver ? kHandingOverState : kRunningState) + '\n';
    if (::ftruncate(lockFd_, 0) != 0 ||
        ::pwrite(lockFd_, record.constData(), static_cast<size_t>(record.size()), 0) !=
            record.size()) {
        qCWarning(Log::app()).noquote()
            << QStringLiteral("url relay: cannot write the instance's address (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

bool SingleInstanceURLRelay::isAnswering(const QString& socketPath) {
    const int fd = connectTo(socketPath);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool SingleInstanceURLRelay::adoptInheritedLock() {
    const QByteArray named = qgetenv(kInheritedLockVariable);
    if (named.isEmpty()) {
        return false;
    }
    qunsetenv(kInheritedLockVariable);
    bool ok = false;
    const int fd = named.toInt(&ok);
    struct stat held {};
    struct stat file {};
    // Only the lock file itself, still at its name: never another descriptor by mistake.
    if (!ok || fd < 0 || ::fstat(fd, &held) != 0 ||
        ::lstat(QFile::encodeName(lockPath_).constData(), &file) != 0 || !S_ISREG(held.st_mode) ||
        held.st_uid != ::geteuid() || held.st_dev != file.st_dev || held.st_ino != file.st_ino ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (!takeHandOver(fd)) {
        // The relaunch timed out and the old instance took it back: it stays the instance.
        // Closing this copy leaves the lock with it.
        ::close(fd);
        handOverWithdrawn_ = true;
        qCInfo(Log::app()) << "url relay: the running instance took the relaunch back";
        return false;
    }
    return true;
}

bool SingleInstanceURLRelay::takeHandOver(int fd) {
    const RecordLock lock(fd);
    const QList<QByteArray> lines = recordLines(fd);
    const bool handedOver =
        lines.size() == 3 || (lines.size() > 3 && lines[2] == kHandingOverState);
    if (handedOver) {
        lockFd_ = fd;
        writeInstance();
    }
    return handedOver;
}

void SingleInstanceURLRelay::beginHandOver() {
    if (lockFd_ >= 0) {
        const RecordLock lock(lockFd_);
        writeInstance(true);
    }
}

bool SingleInstanceURLRelay::withdrawHandOver(qint64 pid) {
    if (lockFd_ < 0) {
        return false;
    }
    const RecordLock lock(lockFd_);
    const QList<QByteArray> lines = recordLines(lockFd_);
    if (pid > 0 && !lines.isEmpty() && lines[0].toLongLong() == pid) {
        return true;
    }
    writeInstance();
    return false;
}

bool SingleInstanceURLRelay::anotherInstanceListens() const {
    const std::optional<Instance> recorded = runningInstance(lockPath_);
    if (recorded && recorded->pid != ::getpid() && !recorded->socketPath.isEmpty() &&
        heldByThisUser(recorded->socketPath)) {
        return true;
    }
    return heldByThisUser(socketPath_);
}

bool SingleInstanceURLRelay::listen() {
    if (listenFd_ >= 0) {
        return true;
    }
    bool locked = lockFd_ >= 0;
    if (!locked && !lockPath_.isEmpty() && adoptInheritedLock()) {
        locked = true;
    } else if (!locked && !lockPath_.isEmpty()) {
        const std::expected<int, QString> fd = openLockFile(lockPath_);
        if (fd && ::flock(*fd, LOCK_EX | LOCK_NB) == 0) {
            lockFd_ = *fd;
            locked = true;
        } else if (fd) {
            const int error = errno;
            ::close(*fd);
            if (error == EWOULDBLOCK) {
                return false;  // another instance holds it
            }
            qCWarning(Log::app()).noquote()
                << QStringLiteral("url relay: instance lock unavailable (%1); the socket decides")
                       .arg(Log::escaped(failure(lockPath_, error)));
        } else {
            qCWarning(Log::app()).noquote()
                << QStringLiteral("url relay: instance lock unavailable (%1); the socket decides")
                       .arg(Log::escaped(fd.error()));
        }
        // A free lock while an instance listens: its lock file was deleted (a cache cleaner)
        // and this one is new. That instance stays the one, however long it takes to answer
        // (stopped, swapped out, loaded): the start hands over to it and waits.
        if (locked && anotherInstanceListens()) {
            ::close(lockFd_);
            lockFd_ = -1;
            return false;
        }
    }
    bool bound = bindSocket(socketPath_);
    // With the lock ours, a listener at an abstract name is another account's: the name is
    // public, so listen where only this user can reach.
    if (!bound && locked && isAbstract(socketPath_)) {
        bound = bindPrivateSocket();
    }
    if (!bound && locked) {
        qCWarning(Log::app()).noquote()
            << QStringLiteral("url relay: cannot listen at %1; running without the url relay")
                   .arg(Log::escaped(socketPath_));
    }
    writeInstance();
    return bound;
}

bool SingleInstanceURLRelay::bindPrivateSocket() {
    struct Parent {
        QString path;
        QString reached;  // where this process makes the folder
    };
    std::vector<Parent> parents;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Made and bound through our folder held open: a link put at its name meanwhile is never
    // followed into a folder of the user's.
    const auto own = OwnFolder::open(cache, QStringLiteral("Halvoro"));
    if (own) {
        parents.push_back({cache + QStringLiteral("/Halvoro"), own->anchoredPath()});
    }
    parents.push_back({QDir::tempPath(), QDir::tempPath()});
    for (const Parent& parent : parents) {
        QByteArray made = QFile::encodeName(parent.reached + QStringLiteral("/relay-XXXXXX"));
        if (!::mkdtemp(made.data())) {  // made with mode 0700
            continue;
        }
        const QString folder = parent.path + QFile::decodeName(made).mid(parent.reached.size());
        const QString path = folder + QStringLiteral("/socket");
        if (bindSocket(QFile::decodeName(made) + QStringLiteral("/socket"))) {
            listeningPath_ = path;
            privateFolder_ = folder;
            qCInfo(Log::app()).noquote()
                << QStringLiteral("url relay: %1 is taken by another account; listening at %2")
                       .arg(Log::escaped(socketPath_), Log::escaped(path));
            return true;
        }
        ::rmdir(made.constData());
    }
    return false;
}

bool SingleInstanceURLRelay::bindSocket(const QString& path) {
    const std::optional<Address> address = addressOf(path);
    if (!address) {
        return false;
    }
    const bool abstract = isAbstract(path);
    switch (probe(*address)) {
        case Probe::held:
            return false;
        case Probe::stale:
            if (!abstract) {
                ::unlink(address->address.sun_path);  // left behind by an instance that crashed
            }
            break;
        case Probe::nobody:
            break;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    // bind() never replaces a file or a name, so of two instances starting at once only one
    // wins.
    if (::bind(fd, address->raw(), address->length) != 0) {
        ::close(fd);
        return false;
    }
    if ((!abstract && ::chmod(address->address.sun_path, S_IRUSR | S_IWUSR) != 0) ||
        ::listen(fd, kListenBacklog) != 0) {
        ::close(fd);
        if (!abstract) {
            ::unlink(address->address.sun_path);
        }
        return false;
    }
    listenFd_ = fd;
    notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstanceURLRelay::acceptPending);
    return true;
}

void SingleInstanceURLRelay::acceptPending() {
    while (listenFd_ >= 0 && !acceptPaused_) {
        if (static_cast<int>(connections_.size()) >= kMaxConnections && !makeRoom()) {
            // Every peer served is young: newcomers wait in the backlog until the oldest
            // has been silent past its deadline.
            const qint64 oldest = clock_.elapsed() - connections_.front().since;
            acceptPaused_ = true;
            notifier_->setEnabled(false);
            QTimer::singleShot(static_cast<int>(std::max<qint64>(1, kCrowdedSilenceMs - oldest)),
                               this, [this] {
                                   acceptPaused_ = false;
                                   if (notifier_) {
                                       notifier_->setEnabled(true);
                                   }
                                   acceptPending();
                               });
            return;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            serve(fd);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED) {
            continue;
        }
        if (error == EAGAIN || error == EWOULDBLOCK) {
            return;
        }
        // Out of descriptors or memory: the peer stays queued. Keep listening, make room, and
        // try again shortly instead of spinning on a socket that stays readable.
        makeRoom();
        qCWarning(Log::app()).noquote() << QStringLiteral("url relay: accept failed (%1); retrying")
                                               .arg(QString::fromLocal8Bit(std::strerror(error)));
        acceptPaused_ = true;
        notifier_->setEnabled(false);
        QTimer::singleShot(kAcceptRetryMs, this, [this] {
            acceptPaused_ = false;
            if (notifier_) {
                notifier_->setEnabled(true);
            }
            acceptPending();
        });
        return;
    }
}

bool SingleInstanceURLRelay::makeRoom() {
    // Every line already sent is taken first, whatever its peer's age.
    std::vector<QLocalSocket*> served;
    for (const Connection& connection : connections_) {
        served.push_back(connection.socket);
    }
    for (QLocalSocket* socket : served) {
        const bool stillServed =
            std::any_of(connections_.begin(), connections_.end(),
                        [socket](const Connection& c) { return c.socket == socket; });
        if (stillServed) {
            socket->waitForReadyRead(0);
        }
    }
    const qint64 now = clock_.elapsed();
    std::vector<QLocalSocket*> silent;
    for (const Connection& connection : connections_) {
        if (now - connection.since >= kCrowdedSilenceMs) {
            silent.push_back(connection.socket);
        }
    }
    // Its line was not there: the start tries again, so a slow one loses nothing.
    for (QLocalSocket* socket : silent) {
        socket->readAll();
        answer(socket, kRetryReply);
    }
    return static_cast<int>(connections_.size()) < kMaxConnections;
}

void SingleInstanceURLRelay::serve(int fd) {
    if (!peerIsThisUser(fd)) {
        qCWarning(Log::app()) << "url relay: refused a connection from another user";
        ::close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        delete socket;
        return;
    }
    connections_.push_back(Connection{socket, clock_.elapsed()});
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
    QTimer::singleShot(kMessageTimeoutMs, socket, [this, socket] { drop(socket); });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->read(kMaxMessageBytes + 1 - buffer->size()));
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) {
            if (buffer->size() > kMaxMessageBytes) {
                drop(socket);
            }
            return;
        }
        const QByteArray line = buffer->left(end);
        buffer->clear();
        // A line is taken only once its answer reached the start: a start that gave up has
        // told its user so, and closed its end, so the answer does not reach it.
        if (line == kPingMessage) {
            answer(socket, kTakenReply);
            return;
        }
        if (line == kReopenMessage) {
            if (answer(socket, kTakenReply)) {
                emit reopenRequested();
            }
            return;
        }
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty()) {
            drop(socket);
            return;
        }
        if (answer(socket, kTakenReply)) {
            emit urlReceived(url);
        }
    });
}

bool SingleInstanceURLRelay::release(QLocalSocket* socket) {
    const auto it = std::find_if(connections_.begin(), connections_.end(),
                                 [socket](const Connection& c) { return c.socket == socket; });
    if (it == connections_.end()) {
        return false;
    }
    connections_.erase(it);
    socket->disconnect(this);
    return true;
}

bool SingleInstanceURLRelay::answer(QLocalSocket* socket, const QByteArray& reply) {
    if (!release(socket)) {
        return false;
    }
    // Straight to the socket rather than through the device's buffer, so that whether the
    // answer reached the start is known here. The start's receive queue is empty, so a short
    // answer fits whole; it fails only once the start has closed its end.
    const auto size = static_cast<size_t>(reply.size());
    const bool delivered = socket->state() == QLocalSocket::ConnectedState &&
                           ::send(static_cast<int>(socket->socketDescriptor()), reply.constData(),
                                  size, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(size);
    socket->abort();
    socket->deleteLater();
    return delivered;
}

void SingleInstanceURLRelay::drop(QLocalSocket* socket) {
    if (!release(socket)) {
        return;
    }
    socket->abort();
    socket->deleteLater();
}

bool SingleInstanceURLRelay::forwardToRunningInstance(const QString& socketPath, const QUrl& url,
                                                      int timeoutMs) {
    return send(socketPath, url.toEncoded(), timeoutMs) == Sent::confirmed;
}

bool SingleInstanceURLRelay::requestReopen(const QString& socketPath, int timeoutMs) {
    return send(socketPath, kReopenMessage, timeoutMs) == Sent::confirmed;
}

namespace {

QList<QByteArray> linesFor(const QList<QUrl>& urls) {
    QList<QByteArray> lines;
    for (const QUrl& url : urls) {
        lines.append(url.toEncoded());
    }
    if (lines.isEmpty()) {
        lines.append(kReopenMessage);
    }
    return lines;
}

}  // namespace

SingleInstanceURLRelay::Sent SingleInstanceURLRelay::sendToInstance(const QString& lockPath,
                                                                    const QString& socketPath,
                                                                    const QByteArray& line,
                                                                    int replyTimeoutMs) {
    const std::optional<Instance> instance = runningInstance(lockPath);
    const QString recorded = instance ? instance->socketPath : QString();
    if (!recorded.isEmpty()) {
        const Sent sent = send(recorded, line, replyTimeoutMs);
        if (sent != Sent::notConnected || recorded == socketPath) {
            return sent;
        }
    }
    return send(socketPath, line, replyTimeoutMs);
}

SingleInstanceURLRelay::Start SingleInstanceURLRelay::listenOrHandOver(const QList<QUrl>& urls,
                                                                       int waitMs,
                                                                       int replyTimeoutMs) {
    const QList<QByteArray> lines = linesFor(urls);
    qsizetype next = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        if (listen() || holdsLock()) {
            return {Start::Role::instance, urls.mid(next)};
        }
        // A relaunch the running instance took back asks nothing of it but to open its links.
        if (handOverWithdrawn_ && urls.isEmpty()) {
            return {Start::Role::withdrawn, {}};
        }
        while (next < lines.size()) {
            const Sent sent = sendToInstance(lockPath_, socketPath_, lines[next], replyTimeoutMs);
            if (sent == Sent::unconfirmed) {
                return {};
            }
            if (sent == Sent::notConnected) {
                break;
            }
            ++next;
        }
        if (next == lines.size()) {
            return {handOverWithdrawn_ ? Start::Role::withdrawn : Start::Role::handedOver, {}};
        }
        // The instance is still starting, or quitting: it or the next one will answer.
        if (elapsed.elapsed() >= waitMs) {
            return {};
        }
        QThread::msleep(kHandOverRetryMs);
    }
}

SingleInstanceURLRelay::Sent SingleInstanceURLRelay::send(const QString& socketPath,
                                                          const QByteArray& line, int timeoutMs) {
    const int fd = connectTo(socketPath);
    if (fd < 0) {
        return Sent::notConnected;
    }
    QLocalSocket socket;
    if (!socket.setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        return Sent::notConnected;
    }
    // One bound for the whole exchange: a loaded instance may take long to accept, read
    // and answer.
    QElapsedTimer elapsed;
    elapsed.start();
    const auto left = [&] {
        return static_cast<int>(std::max<qint64>(0, timeoutMs - elapsed.elapsed()));
    };
    socket.write(line + '\n');
    QByteArray reply;
    if (socket.waitForBytesWritten(timeoutMs)) {
        while (!reply.contains('\n') && left() > 0 && socket.waitForReadyRead(left())) {
            reply += socket.readAll();
        }
    }
    if (!reply.contains('\n') && socket.state() == QLocalSocket::ConnectedState) {
        // Giving up. Closing both directions at once settles whether the instance took the
        // line: an answer it sent before is queued here to read, and one it sends after fails
        // to arrive, which tells it not to take the line.
        const int fd = static_cast<int>(socket.socketDescriptor());
        ::shutdown(fd, SHUT_RDWR);
        reply += socket.readAll();
        char rest[64];
        for (ssize_t got = 0; (got = ::recv(fd, rest, sizeof(rest), MSG_DONTWAIT)) > 0;) {
            reply.append(rest, got);
        }
    }
    if (reply.startsWith(kTakenReply)) {
        return Sent::confirmed;
    }
    // Refused untaken (the instance is quitting): as if nobody listened yet.
    return reply.startsWith(kRetryReply) ? Sent::notConnected : Sent::unconfirmed;
}

}  // namespace halvoro
