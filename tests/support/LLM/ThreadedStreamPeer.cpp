/*
 * One background thread serves loopback HTTP connections one at a time. For each one it reads the
 * request head and a body as long as its Content-Length, then writes a fixed 200 event-stream head
 * and the scripted steps with blocking sends. It counts requests, body bytes and abandoned
 * connections in atomics that the test thread reads. The destructor sets stopping_ and shuts down
 * the listener and any open connection, so a blocked accept or send returns before the join.
 */
#include "ThreadedStreamPeer.h"

#include "EventStreamPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <string>

namespace halvoro::test {

ThreadedStreamPeer::ThreadedStreamPeer(std::vector<Step> body) : body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero from value-initialisation, so the kernel picks a free port; getsockname
    // reads it back into port_.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, so listener_ and port_ are set before serve() reads them.
    thread_ = std::thread([this] { serve(); });
}

ThreadedStreamPeer::~ThreadedStreamPeer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
    // connection_ is read once into a local, because the serving thread may set it to -1 at the
    // same moment.
    if (const int connection = connection_; connection >= 0) {
        ::shutdown(connection, SHUT_RDWR);  // wakes a write the client no longer reads
    }
    thread_.join();
    ::close(listener_);
}

std::vector<ThreadedStreamPeer::Step> ThreadedStreamPeer::longAnswer(qint64 bytes,
                                                                     const QByteArray& before) {
    // times is bytes divided by one event's size, rounded down, so the tokens never exceed
    // `bytes`; a request below one event's size sends no tokens.
    const QByteArray token = sse::token(QString(kLongAnswerTokenUnits, u'w'));
    return {{0, before}, {0, token, bytes / token.size()}, {0, sse::done()}};
}

QUrl ThreadedStreamPeer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

void ThreadedStreamPeer::serve() {
    while (!stopping_) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Publishing the socket lets the destructor shut it down; the check below covers a
        // destructor that ran between accept and this store and so saw -1.
        connection_ = connection;
        if (stopping_) {
            ::shutdown(connection, SHUT_RDWR);
        }
        answer(connection);
        connection_ = -1;
        ::close(connection);
    }
}

bool ThreadedStreamPeer::sendAll(int connection, const char* data, qint64 size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed client fail with EPIPE instead of raising SIGPIPE
        // in the test process.
        const ssize_t sent = ::send(connection, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        // Zero or an error means the client is gone; callers count that as an abandoned
        // connection.
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= sent;
    }
    return true;
}

void ThreadedStreamPeer::answer(int connection) {
    // The head, then a body as long as its Content-Length says.
    std::string request;
    char buffer[16384];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    // The loop needs the head, its four-byte blank line and the body: a head ending at offset 100
    // with Content-Length 50 needs 154 bytes.
    while (headEnd == std::string::npos || request.size() < headEnd + 4 + wanted) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        // A client that closes before the whole request arrives is not counted as a request.
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
        // The head is searched and lower-cased only once, so header names match whatever their
        // case.
        if (headEnd == std::string::npos &&
            (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
            std::string head = request.substr(0, headEnd);
            for (char& c : head) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (const auto at = head.find("content-length:"); at != std::string::npos) {
                // 15 is the length of "content-length:"; stoul skips the spaces after the colon.
                wanted = std::stoul(head.substr(at + 15));
            }
        }
    }
    ++requests_;

    const QByteArray head =
        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
    if (!sendAll(connection, head.constData(), head.size())) {
        ++abandoned_;
        return;
    }
    for (const Step& step : body_) {
        if (step.delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
        }
        for (qint64 i = 0; i < step.times; ++i) {
            // stopping_ is checked before each repetition, so the destructor does not wait out a
            // long body.
            if (stopping_ || !sendAll(connection, step.bytes.constData(), step.bytes.size())) {
                ++abandoned_;
                return;
            }
            // Only fully sent repetitions are counted.
            bodyBytesSent_ += step.bytes.size();
        }
    }
    // The end of the body: the client sees the connection close once it has read it all.
    ::shutdown(connection, SHUT_WR);
    // After the half-close, incoming data is read and thrown away until the client closes; the 100
    // ms poll timeout lets stopping_ end the wait.
    pollfd waiting{connection, POLLIN, 0};
    while (!stopping_ && ::poll(&waiting, 1, 100) >= 0) {
        if ((waiting.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
            ::recv(connection, buffer, sizeof buffer, 0) <= 0) {
            return;
        }
    }
}

}  // namespace halvoro::test
