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
#include <cstring>
#include <memory>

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
