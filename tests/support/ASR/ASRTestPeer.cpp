/*
 * Runs a local WebSocket peer for ASR tests on its own thread, which the test thread scripts and
 * reads back from. A QTcpServer accepts each connection first, so readHandshake can check the
 * upgrade request. It then either refuses with an HTTP status or passes the unread socket to the
 * QWebSocketServer. adopt records each connection and wires its messages to replies looked up by
 * the text frame's type or by the count of binary frames, which perform then sends. The settings
 * and records shared with the test thread are guarded by the mutex, and the sockets and servers
 * are touched on the peer thread.
 */
#include "ASRTestPeer.h"

#include <sys/socket.h>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace halvoro::test {

// Text that is not a JSON object, like a binary frame, gives an empty type, which matches only
// actions registered under an empty type.
QString PeerFrame::type() const {
    if (binary) {
        return {};
    }
    return QJsonDocument::fromJson(data).object().value("type").toString();
}

struct ASRTestPeer::State {
    QThread thread;
    QObject* context = nullptr;  // lives on `thread`; parent of every server object
    QTcpServer* tcp = nullptr;
    QWebSocketServer* server = nullptr;
    std::vector<QWebSocket*> sockets;  // by connection index; peer thread only
    quint16 port = 0;

    // Guards every field declared after it. Test-thread calls and peer-thread handlers meet here.
    mutable std::mutex mutex;
    std::condition_variable stallChanged;
    // stallRequested is set by the test thread. stalled is true while the peer thread is parked
    // inside stall's queued task.
    bool stallRequested = false;
    bool stalled = false;
    // Zero accepts handshakes; any other value refuses every later handshake with that status.
    int refuseStatus = 0;
    std::optional<QString> requiredToken;
    QMap<QString, QList<PeerAction>> textActions;
    QMap<int, QList<PeerAction>> audioActions;
    // Counts each complete request head, whether it is refused or accepted.
    int handshakes = 0;
    // Indexed like sockets; adopt appends to both together.
    QList<PeerConnection> connections;

    // Peer thread only.
    void accept(QTcpSocket* socket);
    void readHandshake(QTcpSocket* socket, const QMetaObject::Connection& reading);
    void adopt(QWebSocket* socket);
    void perform(QWebSocket* socket, const QList<PeerAction>& actions);
};

namespace {

// Known codes get their reason phrase; any other code, such as 429, becomes "429 Refused".
QByteArray statusLine(int status) {
    switch (status) {
        case 401:
            return "401 Unauthorized";
        case 403:
            return "403 Forbidden";
        case 500:
            return "500 Internal Server Error";
        default:
            return QByteArray::number(status) + " Refused";
    }
}

}  // namespace

void ASRTestPeer::State::accept(QTcpSocket* socket) {
    // The connection handle is shared with the lambda so readHandshake can drop this readyRead
    // link once a full request head has arrived.
    auto reading = std::make_shared<QMetaObject::Connection>();
    *reading = QObject::connect(socket, &QTcpSocket::readyRead, context,
                                [this, socket, reading] { readHandshake(socket, *reading); });
    // Bytes that arrived before the connect are checked now instead of waiting for more data.
    if (socket->bytesAvailable() > 0) {
        readHandshake(socket, *reading);
    }
}

void ASRTestPeer::State::readHandshake(QTcpSocket* socket, const QMetaObject::Connection& reading) {
    // Peek only: an accepted request is handed on, unread, to the WebSocket server.
    const QByteArray head = socket->peek(socket->bytesAvailable());
    // Returns and waits for more bytes until the blank line that ends the request head is present.
    if (!head.contains("\r\n\r\n")) {
        return;
    }
    // The request line is method, target and version. For "GET /v1/asr/stream?token=abc HTTP/1.1"
    // the target is the path and query, placed after a fixed origin so QUrlQuery can read the
    // token.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QUrl target(QStringLiteral("ws://127.0.0.1") + QString::fromLatin1(requestLine.value(1)));
    const QString token = QUrlQuery(target).queryItemValue("token", QUrl::FullyDecoded);

    int status = 0;
    {
        std::lock_guard lock(mutex);
        ++handshakes;
        status = refuseStatus;
        // A set refusal status takes precedence over the token check. When a token is required, a
        // different token gives 401, and so does a missing one, because a missing token reads as
        // empty.
        if (status == 0 && requiredToken && token != *requiredToken) {
            status = 401;
        }
    }
    // Unhooked on both paths, so later data on this socket is not inspected as a handshake again.
    QObject::disconnect(reading);
    if (status != 0) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The request is drained and a response with no body is sent. The socket deletes itself
        // once the client has gone.
        socket->readAll();
        socket->write("HTTP/1.1 " + statusLine(status) +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    server->handleConnection(socket);
}

void ASRTestPeer::State::adopt(QWebSocket* socket) {
    // The index is the socket's position in sockets and in connections. Both grow only here, on
    // the peer thread, so they stay aligned.
    const int index = static_cast<int>(sockets.size());
    sockets.push_back(socket);
    {
        const QUrl url = socket->requestUrl();
        std::lock_guard lock(mutex);
        connections.append(
            PeerConnection{url.path(),
                           QUrlQuery(url).queryItemValue("token", QUrl::FullyDecoded),
                           {},
                           false,
                           std::nullopt});
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, context,
                     [this, socket, index](const QString& message) {
                         const PeerFrame frame{false, message.toUtf8()};
                         QList<PeerAction> actions;
                         {
                             std::lock_guard lock(mutex);
                             // The frame is recorded before its actions are looked up, so a test
                             // sees it even if the actions close the socket.
                             connections[index].frames.append(frame);
                             actions = textActions.value(frame.type());
                         }
                         perform(socket, actions);
                     });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, context,
                     [this, socket, index](const QByteArray& message) {
                         QList<PeerAction> actions;
                         {
                             std::lock_guard lock(mutex);
                             QList<PeerFrame>& frames = connections[index].frames;
                             frames.append(PeerFrame{true, message});
                             const auto binaries =
                                 std::count_if(frames.cbegin(), frames.cend(),
                                               [](const PeerFrame& frame) { return frame.binary; });
                             // The count includes this frame, so the first audio frame runs the
                             // actions registered with onAudio(1, ...).
                             actions = audioActions.value(static_cast<int>(binaries));
                         }
                         perform(socket, actions);
                     });
    QObject::connect(socket, &QWebSocket::disconnected, context, [this, socket, index] {
        std::lock_guard lock(mutex);
        connections[index].disconnected = true;
        // Records how the connection ended. connection() can then report whether it closed and
        // with what code.
        connections[index].closeCode = static_cast<int>(socket->closeCode());
    });
}

// Runs the actions in order and stops at close or abort, so nothing after them is sent on a
// closing socket.
void ASRTestPeer::State::perform(QWebSocket* socket, const QList<PeerAction>& actions) {
    for (const PeerAction& action : actions) {
        switch (action.kind) {
            case PeerAction::Kind::sendText:
                socket->sendTextMessage(QString::fromUtf8(action.data));
                break;
            case PeerAction::Kind::sendBinary:
                socket->sendBinaryMessage(action.data);
                break;
            case PeerAction::Kind::close:
                socket->close(QWebSocketProtocol::CloseCodeNormal);
                return;
            case PeerAction::Kind::abort:
                socket->abort();
                return;
        }
    }
}

// The blocking call waits until both servers exist and the port is known, so url() is usable as
// soon as construction returns. The lambdas hold s by reference, which state_ keeps at a fixed
// heap address.
ASRTestPeer::ASRTestPeer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.context = new QObject;
    s.context->moveToThread(&s.thread);
    s.thread.start();
    QMetaObject::invokeMethod(
        s.context,
        [&s] {
            s.tcp = new QTcpServer(s.context);
            s.server = new QWebSocketServer(QStringLiteral("asr-test-peer"),
                                            QWebSocketServer::NonSecureMode, s.context);
            QObject::connect(s.tcp, &QTcpServer::newConnection, s.context, [&s] {
                while (QTcpSocket* socket = s.tcp->nextPendingConnection()) {
                    s.accept(socket);
                }
            });
            QObject::connect(s.server, &QWebSocketServer::newConnection, s.context, [&s] {
                while (QWebSocket* socket = s.server->nextPendingConnection()) {
                    s.adopt(socket);
                }
            });
            // Port zero asks the system for a free port, which is read back right after listening.
            s.tcp->listen(QHostAddress::LocalHost, 0);
            s.port = s.tcp->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

ASRTestPeer::~ASRTestPeer() {
    State& s = *state_;
    // A stalled peer thread would never run the blocking cleanup below, so it is released first.
    resume();
    QMetaObject::invokeMethod(
        s.context,
        [&s] {
            for (QWebSocket* socket : s.sockets) {
                socket->abort();
                delete socket;
            }
            qDeleteAll(s.context->children());
        },
        Qt::BlockingQueuedConnection);
    // The thread is stopped before context is deleted here, so the object is not destroyed while
    // its thread can still deliver events to it.
    s.thread.quit();
    s.thread.wait();
    delete s.context;
}

QUrl ASRTestPeer::url() const {
    // Built from the port found in the constructor. The path is fixed, and handshakes are not
    // checked against it.
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/asr/stream").arg(state_->port));
}

void ASRTestPeer::refuseHandshakes(int status) {
    std::lock_guard lock(state_->mutex);
    // Read under the mutex at each handshake, so it applies only to handshakes that complete after
    // this call.
    state_->refuseStatus = status;
}

void ASRTestPeer::requireToken(const QString& token) {
    std::lock_guard lock(state_->mutex);
    state_->requiredToken = token;
}

void ASRTestPeer::onText(const QString& type, QList<PeerAction> actions) {
    std::lock_guard lock(state_->mutex);
    // Replaces any actions already set for the same type. The lookup happens when a frame arrives,
    // so earlier frames are not replayed.
    state_->textActions.insert(type, std::move(actions));
}

void ASRTestPeer::onAudio(int count, QList<PeerAction> actions) {
    std::lock_guard lock(state_->mutex);
    state_->audioActions.insert(count, std::move(actions));
}

void ASRTestPeer::act(QList<PeerAction> actions) {
    State& s = *state_;
    // Queued without waiting, so this returns before the actions run. They go to the most recently
    // adopted socket, or nowhere if there is none yet.
    QMetaObject::invokeMethod(s.context, [&s, actions = std::move(actions)] {
        if (!s.sockets.empty()) {
            s.perform(s.sockets.back(), actions);
        }
    });
}

// Sets the receive buffer on the listening socket, so only connections accepted after this call
// get the smaller buffer.
void ASRTestPeer::shrinkReceiveBuffers() {
    State& s = *state_;
    QMetaObject::invokeMethod(
        s.context,
        [&s] {
            // Accepted sockets inherit the listening socket's buffer size.
            const int bytes = 4096;
            ::setsockopt(static_cast<int>(s.tcp->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes,
                         sizeof bytes);
        },
        Qt::BlockingQueuedConnection);
}

void ASRTestPeer::stall() {
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        // Set before the task is queued so the parked task waits until resume clears it, even if
        // resume has not yet run.
        s.stallRequested = true;
    }
    QMetaObject::invokeMethod(s.context, [&s] {
        std::unique_lock lock(s.mutex);
        s.stalled = true;
        s.stallChanged.notify_all();
        // Parks the peer thread while it holds no other work, so no socket events are handled
        // until resume clears the request.
        s.stallChanged.wait(lock, [&s] { return !s.stallRequested; });
        s.stalled = false;
    });
    std::unique_lock lock(s.mutex);
    // Returns only once the peer thread is actually parked, so the test knows the peer has stopped
    // reading.
    s.stallChanged.wait(lock, [&s] { return s.stalled; });
}

void ASRTestPeer::resume() {
    std::lock_guard lock(state_->mutex);
    // With no stall in progress this only clears the flag, which is why the destructor can call it
    // unconditionally.
    state_->stallRequested = false;
    state_->stallChanged.notify_all();
}

int ASRTestPeer::handshakeCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->handshakes;
}

int ASRTestPeer::connectionCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->connections.size());
}

PeerConnection ASRTestPeer::connection(int index) const {
    std::lock_guard lock(state_->mutex);
    // An index out of range gives a default-constructed PeerConnection instead of failing.
    return state_->connections.value(index);
}

}  // namespace halvoro::test
