/*
 * Tests PCMLevel::rms on blocks of 16-bit little-endian samples, and VoicedSessionWiring, which
 * feeds per-frame levels through a VoicedGate to an emit callback and an optional first-voiced
 * callback. Recorder keeps its own frame counter: tests increment frame before each feed, so each
 * callback logs the frame in which it fired. The cases cover the voiced run needed before
 * emitting, the threshold, NaN, resetting through resetAndStart, callbacks that re-enter the
 * wiring, and feeding on one thread while another thread resets.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "Support/PCMLevel.h"
#include "Support/VoicedSessionWiring.h"

using namespace halvoro;

namespace {

// Each sample is packed low byte first; for example, 256 becomes 0x00 followed by 0x01.
QByteArray samples(std::initializer_list<qint16> values) {
    QByteArray bytes;
    for (qint16 v : values) {
        bytes.append(static_cast<char>(v & 0xff));
        bytes.append(static_cast<char>((v >> 8) & 0xff));
    }
    return bytes;
}

// Records which frames (1-based) fired emit and onFirstVoiced.
struct Recorder {
    int frame = 0;
    std::vector<int> emits;
    std::vector<std::pair<int, float>> firsts;

    // This uses the gate's default run length; when withFirst is false an empty OnFirstVoiced is
    // passed.
    VoicedSessionWiring wiring(bool withFirst = true) {
        return VoicedSessionWiring(
            VoicedGate::defaultConsecutiveFrames, [this] { emits.push_back(frame); },
            withFirst ? VoicedEmitter::OnFirstVoiced(
                            [this](float level) { firsts.emplace_back(frame, level); })
                      : VoicedEmitter::OnFirstVoiced());
    }
};

}  // namespace

// The expected values imply that rms is scaled by 4 and capped at 1: two samples of 4096 give 4096
// / 32767 * 4 ≈ 0.5, full scale and -32768 both give 1, and a trailing odd byte is dropped.
TEST(PCMLevel, RmsOfSixteenBitBlocks) {
    const struct {
        const char* name;
        QByteArray bytes;
        float expected;
    } cases[] = {
        {"empty", {}, 0.0f},
        {"single byte", QByteArray(1, '\x7f'), 0.0f},
        {"full scale", samples({32767, 32767, 32767}), 1.0f},
        {"negative full scale caps at 1", samples({-32768, -32768}), 1.0f},
        {"square wave", samples({32767, -32767, 32767, -32767}), 1.0f},
        {"4096", samples({4096, 4096}), static_cast<float>(4096.0 / 32767.0 * 4.0)},
        {"odd byte ignored", samples({4096}) + QByteArray(1, '\x7f'),
         static_cast<float>(4096.0 / 32767.0 * 4.0)},
        {"silence", samples({0, 0, 0, 0}), 0.0f},
        {"little-endian", QByteArray("\x00\x01", 2), static_cast<float>(256.0 / 32767.0 * 4.0)},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PCMLevel::rms(c.bytes), c.expected) << c.name;
    }
}

// The cases expect a run of two frames at 0.015 or above; emit fires from the run's second frame
// on, a lower or NaN frame ends the run, and onFirstVoiced fires only once per wiring, with that
// frame's level.
TEST(VoicedSessionWiring, EmitsFromTheSecondVoicedFrameOfARun) {
    const struct {
        const char* name;
        std::vector<float> levels;
        std::vector<int> emits;
        std::vector<int> firstFrames;
    } cases[] = {
        {"steady speech", {0.02f, 0.02f, 0.02f}, {2, 3}, {2}},
        {"broken run", {0.02f, 0.01f, 0.02f}, {}, {}},
        {"two runs, one first", {0.02f, 0.02f, 0.0f, 0.02f, 0.02f}, {2, 5}, {2}},
        {"exactly the threshold", {0.015f, 0.015f}, {2}, {2}},
        {"NaN breaks the run", {0.02f, NAN, 0.02f}, {}, {}},
        {"silence", {0.0f, 0.0f, 0.0f}, {}, {}},
    };
    for (const auto& c : cases) {
        Recorder r;
        auto wiring = r.wiring();
        for (float level : c.levels) {
            ++r.frame;
            wiring.feed(level);
        }
        EXPECT_EQ(r.emits, c.emits) << c.name;
        std::vector<int> firstFrames;
        for (const auto& [frame, level] : r.firsts) {
            firstFrames.push_back(frame);
            // Frames are 1-based, so the reported level must be the one fed in that frame.
            EXPECT_FLOAT_EQ(level, c.levels[static_cast<size_t>(frame - 1)]) << c.name;
        }
        EXPECT_EQ(firstFrames, c.firstFrames) << c.name;
    }
}

TEST(VoicedSessionWiring, ResetClearsTheRunAndReArmsFirstVoiced) {
    Recorder r;
    auto wiring = r.wiring();
    for (float level : {0.02f, 0.02f, 0.02f}) {
        ++r.frame;
        wiring.feed(level);
    }
    bool started = false;
    // The closure runs inside resetAndStart, so started is already set when the call returns.
    wiring.resetAndStart([&] {
        started = true;
        // The gate is clean by the time the start closure runs, and the closure may use it.
        EXPECT_EQ(wiring.emitter().gate(), VoicedGate(0.015f, 2));
        wiring.feed(0.0f);
    });
    EXPECT_TRUE(started);

    r.frame = 10;
    // Frame 10 is only the first voiced frame of a new run, so nothing is emitted.
    wiring.feed(0.02f);  // a run begun before the reset does not carry over
    EXPECT_EQ(r.emits, (std::vector<int>{2, 3}));
    r.frame = 11;
    wiring.feed(0.03f);
    EXPECT_EQ(r.emits, (std::vector<int>{2, 3, 11}));
    // The reset re-arms first-voiced, so frame 11 fires it a second time with level 0.03.
    ASSERT_EQ(r.firsts.size(), 2u);
    EXPECT_EQ(r.firsts[1], std::make_pair(11, 0.03f));
}

TEST(VoicedSessionWiring, WorksWithoutFirstVoicedAndAllowsReentrantCallbacks) {
    Recorder r;
    auto quiet = r.wiring(false);
    quiet.feed(0.5f);
    quiet.feed(0.5f);
    // Two voiced frames emit once even though no first-voiced callback is set.
    EXPECT_EQ(r.emits.size(), 1u);

    // A callback that feeds the same wiring must not deadlock: no lock is held around it.
    int nested = 0;
    std::unique_ptr<VoicedSessionWiring> wiring;
    // With run length 1 and threshold 0.1, the single 0.2 frame both emits and fires first-voiced,
    // and first-voiced resets the wiring from inside the callback.
    wiring = std::make_unique<VoicedSessionWiring>(
        1,
        [&] {
            if (nested++ == 0) {
                wiring->feed(0.0f);
            }
        },
        [&](float) { wiring->resetAndStart({}); }, 0.1f);
    wiring->feed(0.2f);
    // The nested feed of 0.0 did not emit, otherwise nested would have reached 2.
    EXPECT_EQ(nested, 1);
    // The gate ends up equal to a fresh one with threshold 0.1 and run length 1.
    EXPECT_EQ(wiring->emitter().gate(), VoicedGate(0.1f, 1));
}

TEST(VoicedSessionWiring, ConcurrentFeedAndResetKeepTheGateConsistent) {
    std::atomic<int> emits{0};
    std::atomic<int> firsts{0};
    VoicedSessionWiring wiring(
        2, [&] { emits.fetch_add(1, std::memory_order_relaxed); },
        [&](float) { firsts.fetch_add(1, std::memory_order_relaxed); });
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        for (int i = 0; !stop.load(std::memory_order_relaxed); ++i) {
            // Every seventh frame is silent, so runs keep breaking and starting again.
            wiring.feed(i % 7 == 0 ? 0.0f : 0.05f);
        }
    });
    int resets = 0;
    for (; resets < 2000; ++resets) {
        wiring.resetAndStart({});
        const VoicedGate gate = wiring.emitter().gate();
        // Each snapshot must be consistent: inRun is true exactly when run has reached 2.
        EXPECT_EQ(gate.inRun, gate.run >= 2);
    }
    stop = true;
    audio.join();
    // Each reset re-arms first-voiced at most once on top of the first arming, so it fires at most
    // resets + 1 times; every first-voiced frame also emits, so emits cannot fall below firsts.
    EXPECT_LE(firsts.load(), resets + 1);
    EXPECT_GE(emits.load(), firsts.load());
}
