#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <atomic>
#include <thread>
#include <vector>

namespace halvoro::test {

// An HTTP/1.1 peer on 127.0.0.1 that answers every request from a thread of its own with
// blocking writes: it sends as fast as the connection takes the bytes and keeps its own
// timing whatever the main thread is doing, and it holds no more of a long body than one
// step's bytes. Each answer is status 200 with an event-stream body that ends when the peer
// closes the connection. Requests are served one after the other.
class ThreadedStreamPeer {
  public:
    struct Step {
        int delayMs = 0;  // the pause before these bytes
        QByteArray bytes;
        qint64 times = 1;  // how often the bytes are sent, back to back
    };

    explicit ThreadedStreamPeer(std::vector<Step> body);

    // `before`, then about `bytes` of token events of 1,000 characters each, then "done".
    static std::vector<Step> longAnswer(qint64 bytes, const QByteArray& before = {});
    static constexpr int kLongAnswerTokenUnits = 1000;
    ~ThreadedStreamPeer();

    ThreadedStreamPeer(const ThreadedStreamPeer&) = delete;
    ThreadedStreamPeer& operator=(const ThreadedStreamPeer&) = delete;

    QUrl url(const QString& path = QStringLiteral("/v1/cleanup")) const;

    int requests() const { return requests_; }
    // Bytes of body the client took before the connection ended, over every request.
    qint64 bodyBytesSent() const { return bodyBytesSent_; }
    // Connections the client closed before the peer had sent the whole body.
    int abandonedByClient() const { return abandoned_; }

  private:
    void serve();
    void answer(int connection);
    bool sendAll(int connection, const char* data, qint64 size);

    std::vector<Step> body_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<int> connection_ = -1;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> requests_ = 0;
    std::atomic<qint64> bodyBytesSent_ = 0;
    std::atomic<int> abandoned_ = 0;
    std::thread thread_;
};

}  // namespace halvoro::test
