/*
 * Tests both halves of the send path. ASRSendQueue collects items from producer threads and wakes
 * its consumer once per batch. ASRSendLoop turns items into text and binary frames on a transport.
 * FakeTransport records every frame sent and fails text or binary sends on demand, so ordering,
 * counters and error reports can be checked without a socket.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <map>
#include <thread>

#include "ASR/ASRSendLoop.h"
#include "ASR/ASRSendQueue.h"

using namespace halvoro;

namespace {

// An item of size copies of fill, so equality checks compare both length and content.
SendItem audio(int size, char fill = 'a') {
    return SendItem{SendItem::Kind::audio, QByteArray(size, fill)};
}
// The voiced marker carries no audio bytes.
const SendItem kVoiced{SendItem::Kind::voiced, {}};

// Records what the loop hands to the connection; fails the sends it is told to.
struct FakeTransport {
    QStringList texts;
    QList<QByteArray> binaries;
    bool failText = false;
    // With 2, the first two binary sends succeed and every later one returns an error; -1 never
    // fails.
    int failBinaryAfter = -1;  // fail every binary send once this many succeeded

    // Both lambdas capture this, so the fake must outlive any loop holding its transport.
    ASRSendLoop::Transport transport() {
        return {
            [this](const QString& text) -> std::optional<QString> {
                if (failText) {
                    return QStringLiteral("boom");
                }
                texts.append(text);
                return std::nullopt;
            },
            [this](const QByteArray& data) -> std::optional<QString> {
                if (failBinaryAfter >= 0 && binaries.size() >= failBinaryAfter) {
                    return QStringLiteral("broken pipe");
                }
                binaries.append(data);
                return std::nullopt;
            },
        };
    }
};

}  // namespace

TEST(ASRSendQueue, KeepsOrderWakesOncePerBatchAndHonoursItsState) {
    int wakes = 0;
    ASRSendQueue queue([&wakes] { ++wakes; });

    // Before open, the queue drops items and never wakes the consumer.
    queue.put(audio(2));  // no exchange yet: ignored
    EXPECT_TRUE(queue.take().items.empty());
    EXPECT_EQ(wakes, 0);

    queue.open();
    queue.put(audio(2, 'x'));
    queue.put(kVoiced);
    queue.put(audio(4, 'y'));
    // Three puts into an empty open queue wake only once, because a wake comes with the first item
    // of a batch.
    EXPECT_EQ(wakes, 1);
    ASRSendQueue::Batch batch = queue.take();
    EXPECT_EQ(batch.items, (std::deque<SendItem>{audio(2, 'x'), kVoiced, audio(4, 'y')}));
    EXPECT_FALSE(batch.finished);

    queue.put(audio(1));
    EXPECT_EQ(wakes, 2);
    queue.finish();
    queue.put(audio(9));  // after finish: discarded
    EXPECT_EQ(wakes, 2);  // still one drain pending
    batch = queue.take();
    EXPECT_EQ(batch.items, std::deque<SendItem>{audio(1)});
    EXPECT_TRUE(batch.finished);

    // Opening again starts a fresh exchange. Close drops what was queued, so take returns nothing.
    queue.open();
    queue.put(audio(3));
    queue.close();
    EXPECT_TRUE(queue.take().items.empty());
}

TEST(ASRSendQueue, ItemsFromManyThreadsKeepEachProducersOrder) {
    ASRSendQueue queue([] {});
    queue.open();
    constexpr int kPerThread = 2000;
    std::vector<std::thread> producers;
    // Four producers, 'a' to 'd', each put 2000 numbered items. Their items may interleave freely,
    // but each producer's numbers must come back in order.
    for (char id = 'a'; id < 'e'; ++id) {
        producers.emplace_back([&queue, id] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.put(
                    SendItem{SendItem::Kind::audio, QByteArray(1, id) + QByteArray::number(i)});
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    std::map<char, int> next;
    const auto batch = queue.take();
    ASSERT_EQ(batch.items.size(), 4u * kPerThread);
    for (const SendItem& item : batch.items) {
        // The first byte names the producer and the rest is its counter, so next[id] holds the
        // number expected next from that producer.
        const char id = item.audio.front();
        EXPECT_EQ(item.audio.mid(1).toInt(), next[id]++);
    }
}

TEST(ASRSendLoop, SendsInOrderAndEndsWithTheEndFrame) {
    // Enables every level of the asr log category so the loop's logging code runs during the test.
    QLoggingCategory::setFilterRules("com.halvoro.Halvoro.asr=true");
    FakeTransport fake;
    ASRSendLoop loop(fake.transport());
    EXPECT_FALSE(loop.begin({{"en"}, {"term"}}).has_value());
    for (const SendItem& item : {audio(2730), kVoiced, audio(2730), audio(2730)}) {
        EXPECT_FALSE(loop.send(item).has_value());
    }
    loop.end();
    EXPECT_TRUE(loop.hasEnded());
    // Three audio frames of 2730 bytes give 3 × 2730 = 8190. The voiced marker is a text frame and
    // counts in neither total.
    EXPECT_EQ(loop.framesSent(), 3);
    EXPECT_EQ(loop.bytesSent(), 8190);
    // The text frames are start, voiced and end, in that order.
    ASSERT_EQ(fake.texts.size(), 3);
    EXPECT_TRUE(fake.texts[0].contains(R"("type":"start")"));
    EXPECT_EQ(fake.texts[1], R"({"type":"voiced"})");
    EXPECT_EQ(fake.texts[2], R"({"type":"end"})");
    EXPECT_EQ(fake.binaries.size(), 3);

    // Nothing leaves after the end.
    EXPECT_FALSE(loop.send(audio(10)).has_value());
    loop.end();
    EXPECT_EQ(fake.binaries.size(), 3);
    EXPECT_EQ(fake.texts.size(), 3);
}

TEST(ASRSendLoop, AStartOrAudioFailureEndsTheLoopWithItsError) {
    {
        FakeTransport fake;
        fake.failText = true;
        ASRSendLoop loop(fake.transport());
        const auto failure = loop.begin({{}, {}});
        ASSERT_TRUE(failure.has_value());
        // A failed start is reported as networkUnreachable, with the transport's message in
        // debugDetail, and it ends the loop.
        EXPECT_EQ(*failure, (ZemError{ZemError::Code::networkUnreachable,
                                      "Couldn't reach the dictation service.",
                                      "WS start frame send failed: boom"}));
        EXPECT_TRUE(loop.hasEnded());
    }
    {
        FakeTransport fake;
        fake.failBinaryAfter = 2;
        ASRSendLoop loop(fake.transport());
        ASSERT_FALSE(loop.begin({{}, {}}).has_value());
        EXPECT_FALSE(loop.send(audio(100)).has_value());
        EXPECT_FALSE(loop.send(audio(100)).has_value());
        // The third audio send is the first to fail, and its detail counts the two frames that got
        // through.
        const auto failure = loop.send(audio(100));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure,
                  (ZemError{ZemError::Code::networkUnreachable, "Dictation stream interrupted.",
                            "WS audio send failed after 2 frames: broken pipe"}));
        EXPECT_TRUE(loop.hasEnded());
        loop.end();  // already ended: no end frame
        // Only the start frame went out as text; end after a failure sends nothing.
        EXPECT_EQ(fake.texts.size(), 1);
    }
}

TEST(ASRSendLoop, LostVoicedAndEndFramesAreNotReported) {
    FakeTransport fake;
    ASRSendLoop loop(fake.transport());
    ASSERT_FALSE(loop.begin({{}, {}}).has_value());
    // From here every text send fails. Voiced and end failures return no error, and audio still
    // goes out.
    fake.failText = true;
    EXPECT_FALSE(loop.send(kVoiced).has_value());
    EXPECT_FALSE(loop.send(audio(4)).has_value());
    loop.end();
    EXPECT_TRUE(loop.hasEnded());
    EXPECT_EQ(fake.binaries.size(), 1);
}
