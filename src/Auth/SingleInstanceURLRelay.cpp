#include "Auth/SingleInstanceURLRelay.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "Support/Log.h"

namespace halvoro {

namespace {

constexpr int kConnectionLifetimeMs = 5000;
// Not a URL (no scheme), so it can never be taken for a forwarded link.
constexpr char kReopenMessage[] = "reopen";

// The socket file is private to the user already; the peer's uid is checked as well so a
// misconfigured directory cannot let another account in.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                   &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == getuid();
}

}  // namespace

SingleInstanceURLRelay::SingleInstanceURLRelay(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceURLRelay::accept);
}

QString SingleInstanceURLRelay::defaultSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/halvoro-instance");
}

bool SingleInstanceURLRelay::listen() {
    // Ask first: a user-only listen replaces the socket file, running instance or not.
    QLocalSocket probe;
    probe.connectToServer(socketPath_);
    if (probe.waitForConnected(500)) {
        return false;
    }
    QLocalServer::removeServer(socketPath_);  // left behind by an instance that crashed
    return server_.listen(socketPath_);
}

void SingleInstanceURLRelay::close() {
    server_.close();
    QLocalServer::removeServer(socketPath_);
}

void SingleInstanceURLRelay::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            qCWarning(Log::app()) << "url relay: refused a connection from another user";
            socket->abort();
            continue;
        }
        QTimer::singleShot(kConnectionLifetimeMs, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0) {
                if (buffer->size() > kMaxMessageBytes) {
                    socket->abort();
                }
                return;
            }
            const QByteArray line = buffer->left(end);
            buffer->clear();
            if (line == kReopenMessage) {
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
                emit reopenRequested();
                return;
            }
            const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
            if (!url.isValid() || url.scheme().isEmpty()) {
                socket->abort();
                return;
            }
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            emit urlReceived(url);
        });
    }
}

bool SingleInstanceURLRelay::forwardToRunningInstance(const QString& socketPath, const QUrl& url,
                                                      int timeoutMs) {
    return send(socketPath, url.toEncoded(), timeoutMs);
}

bool SingleInstanceURLRelay::requestReopen(const QString& socketPath, int timeoutMs) {
    return send(socketPath, kReopenMessage, timeoutMs);
}

bool SingleInstanceURLRelay::send(const QString& socketPath, const QByteArray& line,
                                  int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMs)) {
        reply += socket.readAll();
    }
    return reply.startsWith("ok\n");
}

}  // namespace halvoro
