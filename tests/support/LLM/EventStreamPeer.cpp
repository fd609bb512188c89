/*
 * Runs a local HTTP server for client tests that records each request and answers it from a queue
 * of scripted PeerResponse values. handleRequest records the request, takes the next scripted
 * response (repeating the previous one once the queue is empty), and writes the head. writePiece
 * then sends the body pieces one at a time on timers, and finish ends the connection as complete,
 * cut off or stalled. A per-socket peerFinished property shared by these steps tells a close by
 * the peer from one by the client, which counts as abandoned.
 */
#include "EventStreamPeer.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace halvoro::test {

QJsonObject RecordedRequest::json() const {
    // A body that is not valid JSON, or not a JSON object, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

// One piece with no delay and Content-Length framing, so the whole body goes out at once with its
// exact length.
PeerResponse PeerResponse::plain(int status, QByteArray body, QByteArray contentType) {
    PeerResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.framing = Framing::contentLength;
    response.pieces.push_back({0, std::move(body)});
    return response;
}

// Each delay counts from the write of the previous piece, since writePiece arms the next timer
// only after writing; returns *this so calls chain.
PeerResponse& PeerResponse::send(QByteArray bytes, int delayMs) {
    pieces.push_back({delayMs, std::move(bytes)});
    return *this;
}

// For example, 10 bytes with pieceSize 4 become pieces of 4, 4 and 2 bytes, each delayMs after the
// last; pieceSize must be above zero or i never advances.
PeerResponse& PeerResponse::sendSplit(const QByteArray& bytes, int pieceSize, int delayMs) {
    for (qsizetype i = 0; i < bytes.size(); i += pieceSize) {
        pieces.push_back({delayMs, bytes.mid(i, pieceSize)});
    }
    return *this;
}

namespace sse {

QByteArray event(const QByteArray& name, const QByteArray& data) {
    // A blank line ends an event, e.g. event("done", "{}") gives "event: done\ndata: {}\n\n".
    return "event: " + name + "\ndata: " + data + "\n\n";
}

QByteArray token(const QString& text) {
    // The token payload is built by QJsonDocument, so its text is escaped; done, error and
    // envelope splice their arguments in unescaped, so these must not hold quotes or backslashes.
    const QJsonObject payload{{QStringLiteral("text"), text}};
    return event("token", QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

QByteArray done(const QByteArray& version) {
    return event("done", R"({"version":")" + version + R"("})");
}

QByteArray error(const QByteArray& code, const QByteArray& message) {
    return event("error", R"({"code":")" + code + R"(","message":")" + message + R"("})");
}

QByteArray envelope(const QByteArray& code, const QByteArray& message) {
    // A plain JSON body, not an event frame.
    return R"({"error":{"code":")" + code + R"(","message":")" + message + R"("}})";
}

}  // namespace sse

EventStreamPeer::EventStreamPeer() {
    // Port 0 lets the system pick a free port; listen returns the one it bound.
    port_ = listen(QHostAddress::LocalHost, 0);
}

QUrl EventStreamPeer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

void EventStreamPeer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

bool EventStreamPeer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest recorded;
    switch (request.method()) {
        case QHttpServerRequest::Method::Post:
            recorded.method = "POST";
            break;
        case QHttpServerRequest::Method::Get:
            recorded.method = "GET";
            break;
        default:
            recorded.method = "OTHER";
            break;
    }
    recorded.path = request.url().path();
    // Header names are lowercased so tests can look them up whatever case the client sent.
    for (const auto& [name, value] : request.headers()) {
        recorded.headers.insert(name.toLower(), value);
    }
    recorded.body = request.body();
    requests_.push_back(std::move(recorded));

    // Once the script runs out, last_ keeps the previous response, so every later request gets the
    // same answer.
    if (!script_.empty()) {
        last_ = std::move(script_.front());
        script_.pop_front();
    }
    // A copy, so that later requests replacing last_ do not change what this connection is sent.
    const PeerResponse response = last_;
    // Set true only by finish, just before the peer ends the connection itself; a disconnect while
    // it is still false is counted as the client abandoning the response.
    socket->setProperty("peerFinished", false);
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (!socket->property("peerFinished").toBool()) {
            ++abandoned_;
        }
    });
    // Nothing is written and the connection stays open, as a server that never answers.
    if (response.withholdHead) {
        return true;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Connection: close\r\n";
    // With neither framing, no length header is sent and the body ends only when the connection
    // closes.
    if (response.framing == PeerResponse::Framing::chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else if (response.framing == PeerResponse::Framing::contentLength) {
        // Summed over all pieces before any is sent, e.g. pieces "ab" and "cde" give
        // Content-Length: 5.
        qsizetype length = 0;
        for (const auto& piece : response.pieces) {
            length += piece.bytes.size();
        }
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    socket->write(head + "\r\n");
    writePiece(socket, response, 0);
    return true;
}

void EventStreamPeer::writePiece(QTcpSocket* socket, const PeerResponse& response, size_t index) {
    // After the last piece, finish decides how the connection ends.
    if (index == response.pieces.size()) {
        finish(socket, response);
        return;
    }
    const auto& piece = response.pieces[index];
    // response is captured by value because the reference parameter refers to handleRequest's
    // local copy, gone by the time the timer fires; the socket as context drops the timer if the
    // socket is destroyed first.
    QTimer::singleShot(piece.delayMs, socket, [this, socket, response, index] {
        const QByteArray& bytes = response.pieces[index].bytes;
        if (response.framing == PeerResponse::Framing::chunked) {
            // Chunk size in hex, e.g. a 26-byte piece is sent as "1a\r\n", the bytes, then "\r\n".
            socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        } else {
            socket->write(bytes);
        }
        socket->flush();
        writePiece(socket, response, index + 1);
    });
}

void EventStreamPeer::finish(QTcpSocket* socket, const PeerResponse& response) {
    switch (response.ending) {
        case PeerResponse::Ending::complete:
            if (response.framing == PeerResponse::Framing::chunked) {
                // The zero-size chunk ends a chunked body.
                socket->write("0\r\n\r\n");
            }
            // Marked before the disconnect so the disconnected handler does not count it as
            // abandoned.
            socket->setProperty("peerFinished", true);
            socket->disconnectFromHost();
            break;
        case PeerResponse::Ending::cutOff:
            socket->setProperty("peerFinished", true);
            // Announce more body than ever comes, so the client cannot mistake the drop for
            // the end of a body delimited by the connection's close. A chunked body is closed
            // once the announcement is out: a reset could discard what the client had not yet
            // read, and with it the announcement, leaving a drop at a chunk's end.
            if (response.framing == PeerResponse::Framing::chunked) {
                // Announces a chunk of hex 400, that is 1024 bytes, none of which follow.
                socket->write("400\r\n");
                socket->disconnectFromHost();
                break;
            }
            // abort drops whatever is still buffered, so the flush first pushes the written pieces
            // out.
            socket->flush();
            socket->abort();
            break;
        // The connection stays open with nothing more sent; peerFinished stays false, so a close
        // by the client counts as abandoned.
        case PeerResponse::Ending::stall:
            break;
    }
}

}  // namespace halvoro::test
