#include <gtest/gtest.h>

#include "LLM/EventStreamTransport.h"
#include "PeakMemory.h"
#include "ThreadedStreamPeer.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;
using namespace std::chrono_literals;

namespace {

// A consumer that keeps nothing of what it reads, so only the transport's memory counts.
struct Tally {
    qint64 events = 0;
    bool ended = false;
    QString failure;

    EventStreamTransport::Callbacks callbacks() {
        EventStreamTransport::Callbacks callbacks;
        callbacks.onSending = [](const QUrl&) {};
        callbacks.onTokenFailure = [this](const ZemError& error) { end(error.debugDetail); };
        callbacks.onTransportFailure = [this](const EphemeralNetworkSession::Failure& failure) {
            end(failure.description);
        };
        callbacks.onNonHTTPResponse = [this] { end(QStringLiteral("not HTTP")); };
        callbacks.onErrorStatus = [this](int status, const QByteArray&) {
            end(QStringLiteral("status %1").arg(status));
        };
        callbacks.onEvent = [this](const SSEEvent&) {
            ++events;
            return false;
        };
        callbacks.onEndOfBody = [this] { ended = true; };
        return callbacks;
    }

    void end(QString why) {
        failure = std::move(why);
        ended = true;
    }
};

}  // namespace

// A peer that sends faster than the main thread reads may not pile its bytes up in the
// reply: what waits to be read stays bounded, for events and for a line that never ends.
TEST(EventStreamTransport, AFastPeerIsReadInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory resident";
#endif
    const QByteArray event = "event: token\ndata: {\"text\":\"" + QByteArray(1000, 'w') + "\"}\n\n";
    const qint64 events = 200'000'000 / event.size();
    const struct {
        const char* name;
        std::vector<ThreadedStreamPeer::Step> body;
        qint64 events;
        QString failure;
    } cases[] = {
        {"200 MB of 1,000-character events", {{0, event, events}}, events, {}},
        {"a 100 MB line without a line break",
         {{0, "data: "}, {0, QByteArray(1 << 20, 'x'), 100}},
         0,
         QStringLiteral("line longer than 16777216 bytes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreadedStreamPeer peer(c.body);
        FakeAccessTokenProvider tokens;
        EventStreamTransport transport(tokens);
        Tally tally;
        const PeakMemoryGrowth growth;
        auto handle = transport.start(peer.url(), "{}", tally.callbacks());
        ASSERT_TRUE(waitUntil([&] { return tally.ended; }, 120s));
        EXPECT_EQ(tally.events, c.events);
        EXPECT_EQ(tally.failure, c.failure);
        // Some 10 MiB for events and 25 MiB with the longest line read, against 70-110 MiB
        // for events when the reply kept everything the connection could deliver.
        EXPECT_LT(growth.mebibytes(), 48.0);
    }
}
