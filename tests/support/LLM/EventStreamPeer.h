#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrl>
#include <deque>
#include <vector>

class QTcpSocket;

namespace halvoro::test {

// A request as the peer received it. Header names are lower-cased.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QJsonObject json() const;
};

// How the peer answers one request: a status and head, then the body as timed pieces.
// With chunked framing every piece goes out as its own HTTP chunk, so the client reads
// the pieces separately when they are spaced by a pause.
struct PeerResponse {
    enum class Framing { chunked, closeDelimited, contentLength };
    enum class Ending {
        complete,  // the body ends properly
        cutOff,    // the connection drops before the body's end
        stall,     // nothing more is sent; the connection stays open
    };
    struct Piece {
        int delayMs;
        QByteArray bytes;
    };

    int status = 200;
    QByteArray contentType = "text/event-stream";
    Framing framing = Framing::chunked;
    Ending ending = Ending::complete;
    bool withholdHead = false;  // never answer at all
    std::vector<Piece> pieces;

    static PeerResponse events() { return {}; }
    // A complete body with a length, as error statuses are sent.
    static PeerResponse plain(int status, QByteArray body,
                              QByteArray contentType = "application/json");

    PeerResponse& send(QByteArray bytes, int delayMs = 0);
    // `bytes` cut into pieces of `pieceSize` bytes, `delayMs` apart.
    PeerResponse& sendSplit(const QByteArray& bytes, int pieceSize, int delayMs = 2);
    PeerResponse& endWith(Ending end) {
        ending = end;
        return *this;
    }
};

// Event-stream text helpers.
namespace sse {
QByteArray event(const QByteArray& name, const QByteArray& data);
QByteArray token(const QString& text);  // event "token" with {"text": text}
QByteArray done(const QByteArray& version = "v1");
QByteArray error(const QByteArray& code, const QByteArray& message);
QByteArray envelope(const QByteArray& code, const QByteArray& message);
}  // namespace sse

// An HTTP/1.1 server on 127.0.0.1 that records every request and answers each with the
// next scripted response (once the script is used up, the last one again). Requests are parsed by
// the HTTP server library; responses are written to the socket by hand so they can pause, split
// bytes anywhere, stall or stop early. Main thread only.
class EventStreamPeer : public QAbstractHttpServer {
  public:
    EventStreamPeer();

    QUrl url(const QString& path = QStringLiteral("/v1/cleanup")) const;
    void respondWith(PeerResponse response) { script_.push_back(std::move(response)); }

    const std::vector<RecordedRequest>& requests() const { return requests_; }
    // Connections the client closed before the peer had finished its response.
    int abandonedByClient() const { return abandoned_; }

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    void writePiece(QTcpSocket* socket, const PeerResponse& response, size_t index);
    void finish(QTcpSocket* socket, const PeerResponse& response);

    quint16 port_ = 0;
    std::deque<PeerResponse> script_;
    PeerResponse last_;
    std::vector<RecordedRequest> requests_;
    int abandoned_ = 0;
};

}  // namespace halvoro::test
