#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace halvoro::test {

// The update feed on loopback: answers every request with one fixed HTTP reply. While
// `hold` is set the requests wait until release().
class FeedServer {
  public:
    explicit FeedServer(QByteArray reply) : reply_(std::move(reply)) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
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
        for (const QPointer<QTcpSocket>& socket : std::exchange(waiting_, {})) {
            if (socket) {
                answer(socket);
            }
        }
    }

    static QByteArray httpReply(const QByteArray& body, const QByteArray& status = "200 OK") {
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

}  // namespace halvoro::test
