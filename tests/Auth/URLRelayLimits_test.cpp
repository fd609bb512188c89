#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Auth/SingleInstanceURLRelay.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// Lowers this process's descriptor limit for the life of the object.
class DescriptorLimit {
  public:
    explicit DescriptorLimit(rlim_t soft) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ok_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    bool ok() const { return ok_; }

  private:
    rlimit saved_{};
    bool ok_ = false;
};

// The lowest descriptor number free now.
rlim_t lowestFreeDescriptor() {
    const int fd = ::dup(0);
    ::close(fd);
    return static_cast<rlim_t>(fd);
}

// Takes every descriptor left under the limit for the life of the object.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors() {
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0)) {
            held_.push_back(fd);
        }
    }
    ~NoFreeDescriptors() {
        for (int fd : held_) {
            ::close(fd);
        }
    }

  private:
    std::vector<int> held_;
};

class URLRelayLimits : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(relay.listen());
        QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived,
                         [this](const QUrl& url) { received.push_back(url); });
    }

    void TearDown() override {
        if (idlePeers.state() != QProcess::NotRunning) {
            idlePeers.closeWriteChannel();
            idlePeers.waitForFinished(5000);
        }
    }

    void startIdlePeers(int count) {
        idlePeers.start(HALVORO_RELAY_IDLE_PEERS, {path, QString::number(count)});
        ASSERT_TRUE(idlePeers.waitForStarted(5000));
    }

    // Spins until the idle peers have connected; returns how many got through.
    int waitForIdlePeers() {
        QByteArray out;
        test::waitUntil(
            [&] {
                out += idlePeers.readAllStandardOutput();
                return out.contains('\n');
            },
            60s);
        return out.startsWith("ready ") ? out.mid(6).trimmed().toInt() : -1;
    }

    // A second start of the app forwards `url`; true when the relay confirmed it.
    bool forward(const QUrl& url) {
        QProcess forwarder;
        forwarder.start(HALVORO_URL_FORWARDER, {path, QString::fromUtf8(url.toEncoded())});
        test::waitUntil([&] { return forwarder.state() == QProcess::NotRunning; }, 10s);
        return forwarder.exitStatus() == QProcess::NormalExit && forwarder.exitCode() == 0;
    }

    QTemporaryDir dir;
    QString path = dir.path() + "/instance";
    SingleInstanceURLRelay relay{path};
    std::vector<QUrl> received;
    QProcess idlePeers;
};

}  // namespace

// Idle peers beyond the connection cap are dropped at once, so they cannot use up the
// relay's descriptors (the limit here is far below their number).
TEST_F(URLRelayLimits, ThousandsOfIdleConnectionsLeaveTheRelayServing) {
    startIdlePeers(1100);
    {
        DescriptorLimit limit(lowestFreeDescriptor() + 64);
        ASSERT_TRUE(limit.ok());
        idlePeers.write("go\n");
        EXPECT_EQ(waitForIdlePeers(), 1100);
        test::spin(100ms);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(relay.isListening());
    }
    EXPECT_TRUE(forward(QUrl("halvoro://auth/callback?code=after-flood")));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], QUrl("halvoro://auth/callback?code=after-flood"));
}

// Silent peers hold every slot while twenty starts forward at once: each start's line is
// read, none is cut off unread, and every link arrives exactly once.
TEST_F(URLRelayLimits, StartsArrivingWhileSilentPeersFillEverySlotAllArriveOnce) {
    startIdlePeers(SingleInstanceURLRelay::kMaxConnections);
    idlePeers.write("go\n");
    ASSERT_EQ(waitForIdlePeers(), SingleInstanceURLRelay::kMaxConnections);
    constexpr int kStarts = 20;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(std::make_unique<QProcess>());
        starts.back()->start(HALVORO_URL_FORWARDER,
                             {path, QStringLiteral("halvoro://crowd/%1").arg(i)});
    }
    for (auto& start : starts) {
        ASSERT_TRUE(test::waitUntil([&] { return start->state() == QProcess::NotRunning; }, 15s));
        EXPECT_EQ(start->exitCode(), 0);
    }
    test::spin(100ms);
    ASSERT_EQ(received.size(), static_cast<size_t>(kStarts));
    for (int i = 0; i < kStarts; ++i) {
        EXPECT_EQ(std::count(received.begin(), received.end(),
                             QUrl(QStringLiteral("halvoro://crowd/%1").arg(i))),
                  1);
    }
}

// Out of descriptors, accepting pauses: the socket stays, and the waiting peer is served
// once descriptors are free again.
TEST_F(URLRelayLimits, AFailedAcceptKeepsListening) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer runtime needs free descriptors to check memory";
#endif
    startIdlePeers(1);
    {
        DescriptorLimit limit(lowestFreeDescriptor() + 64);
        ASSERT_TRUE(limit.ok());
        const NoFreeDescriptors exhausted;
        idlePeers.write("go\n");
        EXPECT_EQ(waitForIdlePeers(), 1);  // queued in the backlog
        test::spin(500ms);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(relay.isListening());
    }
    EXPECT_TRUE(forward(QUrl("halvoro://auth/callback?code=later")));
    EXPECT_EQ(received.size(), 1u);
}

// A peer that says nothing is dropped after the message time-out; another instance
// never takes over the live socket, busy or not.
TEST_F(URLRelayLimits, SilentPeerIsDroppedAndTheSocketIsNeverTakenOver) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    char byte = 0;
    test::spin(std::chrono::milliseconds(SingleInstanceURLRelay::kMessageTimeoutMs / 2));
    EXPECT_EQ(::read(fd, &byte, 1), -1) << "dropped before its time";
    EXPECT_TRUE(test::waitUntil([&] { return ::read(fd, &byte, 1) == 0; }, 3s));
    ::close(fd);

    SingleInstanceURLRelay second(path);
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(forward(QUrl("halvoro://x")));
    EXPECT_EQ(received.size(), 1u);
}

namespace {

// A listening socket at `path`, or -1.
int listenAt(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// A start that gives up says the instance did not answer only for a line the instance did
// not take. The instance here reads the line, and answers at the very moment the start gives
// up, as one that took the line just before: the line counts as taken exactly when that answer
// reaches the start, and the start's verdict says the same every time.
TEST(URLRelayAnswer, AStartThatGivesUpSaysSoOnlyForALineNotTaken) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/instance";
    const int listener = listenAt(path);
    ASSERT_GE(listener, 0);
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> taken = false;
        std::thread instance([&] {
            const int peer = ::accept(listener, nullptr, nullptr);
            std::string line;
            char buffer[256];
            while (line.find('\n') == std::string::npos) {
                const ssize_t got = ::recv(peer, buffer, sizeof(buffer), 0);
                if (got <= 0) {
                    break;
                }
                line.append(buffer, static_cast<size_t>(got));
            }
            while (::recv(peer, buffer, sizeof(buffer), 0) > 0) {
            }
            taken = ::send(peer, "ok\n", 3, MSG_NOSIGNAL) == 3;
            ::close(peer);
        });
        const bool confirmed =
            SingleInstanceURLRelay::forwardToRunningInstance(path, QUrl("halvoro://late"), 50);
        instance.join();
        EXPECT_EQ(confirmed, taken.load()) << "round " << round;
    }
    ::close(listener);
}

// The instance takes no line whose start hung up right after sending it, and serves the next.
TEST_F(URLRelayLimits, TheInstanceTakesNoLineOfAStartThatGaveUp) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::send(fd, "halvoro://gave-up\n", 18, MSG_NOSIGNAL), 18);
    ::shutdown(fd, SHUT_RDWR);
    test::spin(300ms);
    EXPECT_TRUE(received.empty());
    ::close(fd);
    EXPECT_TRUE(forward(QUrl("halvoro://next")));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], QUrl("halvoro://next"));
}
