/*
 * Loopback HTTP peers for testing the update feed. FeedServer reads each request, counts it, and
 * sends one fixed reply. While `hold` is set it parks the socket instead, and release() answers
 * every parked socket still open. TrickleFeed sends headers and then only a trickle of the body,
 * so a client's read never finishes. Both listen on a port the system picks, which url() reads
 * back.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace halvoro::test {

// The update feed on loopback: answers every request with one fixed HTTP reply. While
// `hold` is set the requests wait until release().
class FeedServer {
  public:
    explicit FeedServer(QByteArray reply) : reply_(std::move(reply)) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // The request is read only to be discarded: every request gets the same reply,
                // whatever its path or method.
                socket->readAll();
                ++requests;
                if (hold) {
                    waiting_.append(socket);
                } else {
                    answer(socket);
                }
            });
        });
        server_.listen(QHostAddress::LocalHost);
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server_.serverPort()));
    }
    // Answers the held requests; later ones are answered at once.
    void release() {
        hold = false;
        // std::exchange empties the queue before answering. Sockets that were already deleted read
        // as null through QPointer and are skipped.
        for (const QPointer<QTcpSocket>& socket : std::exchange(waiting_, {})) {
            if (socket) {
                answer(socket);
            }
        }
    }

    static QByteArray httpReply(const QByteArray& body, const QByteArray& status = "200 OK") {
        // Content-Length counts the bytes of the body: a 12-byte body gives "Content-Length: 12".
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    int requests = 0;
    bool hold = false;

  private:
    void answer(QTcpSocket* socket) {
        socket->write(reply_);
        socket->disconnectFromHost();
    }

    QByteArray reply_;
    QTcpServer server_;
    QList<QPointer<QTcpSocket>> waiting_;
};

inline QByteArray httpReply(const QByteArray& body, const QByteArray& status = "200 OK") {
    return FeedServer::httpReply(body, status);
}

// Answers with headers, then one byte of the body now and then, never the whole of it.
class TrickleFeed {
  public:
    TrickleFeed() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                    "Content-Length: 4000\r\n\r\n{");
                // The timer is parented to the socket, so it is deleted along with the socket and
                // stops writing.
                auto* timer = new QTimer(socket);
                QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
                timer->start(100);
            });
        });
        server_.listen(QHostAddress::LocalHost);
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server_.serverPort()));
    }

  private:
    QTcpServer server_;
};

}  // namespace halvoro::test
