// Records from a real sound server: a private PulseAudio daemon whose default input is a
// generated tone.
#include <gtest/gtest.h>

#include <QThread>
#include <condition_variable>
#include <mutex>

#include "AudioEngine/AudioCaptureEngine.h"
#include "AudioEngine/QtAudioInput.h"
#include "AudioEngine/QtMicrophoneAuthorization.h"
#include "support/AudioEngine/LogRecorder.h"
#include "support/AudioEngine/PulseServer.h"
#include "support/AudioEngine/Signals.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

using namespace halvoro;

namespace {

// Collects what the engine reports. The callbacks can run on a thread other than the test's, so
// every field is read and written under mutex.
struct Recording {
    mutable std::mutex mutex;
    std::vector<std::int16_t> samples;
    std::vector<float> levels;
    std::vector<ZemError> errors;
    std::vector<std::size_t> chunkSizes;
    int outOfOrder = 0;  // a level without a chunk of its own before it
    // Set once any chunk arrives on the application's main thread; the tests expect deliveries off
    // that thread, so it should stay false.
    bool onMainThread = false;
    // True between a chunk and the level that follows it, which lets outOfOrder catch both a chunk
    // with no level after it and a level with no chunk before it.
    bool chunkPending = false;

    AudioCaptureEngine::Callbacks callbacks() {
        return {
            .onChunk =
                [this](const QByteArray& chunk) {
                    // Decoding happens before the lock is taken, so the lock covers only the
                    // shared fields.
                    const auto decoded = test::samplesOf(chunk);
                    const std::lock_guard lock(mutex);
                    onMainThread |= QThread::currentThread() == qApp->thread();
                    // A chunk arriving while the previous one still waits for its level counts
                    // once: chunk, chunk, level gives outOfOrder 1.
                    outOfOrder += chunkPending ? 1 : 0;
                    chunkPending = true;
                    chunkSizes.push_back(decoded.size());
                    samples.insert(samples.end(), decoded.begin(), decoded.end());
                },
            .onLevel =
                [this](float level) {
                    const std::lock_guard lock(mutex);
                    // The mirror case: level, level after one chunk counts the second level.
                    outOfOrder += chunkPending ? 0 : 1;
                    chunkPending = false;
                    levels.push_back(level);
                },
            .onError =
                [this](const ZemError& error) {
                    const std::lock_guard lock(mutex);
                    errors.push_back(error);
                },
        };
    }
    std::size_t sampleCount() const {
        const std::lock_guard lock(mutex);
        return samples.size();
    }
    // first is clamped to the sample count, so a start past the end yields an empty vector instead
    // of an iterator beyond end().
    std::vector<std::int16_t> samplesFrom(std::size_t first) const {
        const std::lock_guard lock(mutex);
        return {samples.begin() + static_cast<std::ptrdiff_t>(std::min(first, samples.size())),
                samples.end()};
    }
};

// True when every 100 ms window of `samples` is a sine of `frequency`: the fitted tone
// leaves little residual, and has real amplitude.
::testing::AssertionResult carriesTone(const std::vector<std::int16_t>& samples, double frequency) {
    // 1600 samples is 100 ms at the 16000 Hz passed to fitTone. A trailing part shorter than a
    // window is not checked: 20000 samples give 12 windows and leave 800 unchecked.
    constexpr std::size_t window = 1600;
    if (samples.size() < window) {
        return ::testing::AssertionFailure() << "only " << samples.size() << " samples";
    }
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        const test::ToneFit fit =
            test::fitTone(std::span(samples).subspan(at, window), 16000.0, frequency);
        // Both bounds must hold in every window: amplitude at least 500, and an rms residual of at
        // most a tenth of that amplitude.
        if (fit.amplitude < 500 || fit.rmsResidual > 0.1 * fit.amplitude) {
            return ::testing::AssertionFailure()
                   << "window at sample " << at << ": amplitude " << fit.amplitude
                   << ", rms residual " << fit.rmsResidual;
        }
    }
    return ::testing::AssertionSuccess();
}

class AudioCapturePulseTest : public testing::Test {
  protected:
    // One daemon serves the whole suite, and useInThisProcess points this process at it before any
    // test opens audio. A daemon that fails to start is reported by each test's SetUp, not here.
    static void SetUpTestSuite() {
        server = test::PulseServer::start();
        if (server != nullptr) {
            server->useInThisProcess();
        }
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        // Missing programs skip each test even though the suite setup has already tried to start
        // the daemon.
        if (!test::haveProgram("pulseaudio") || !test::haveProgram("parec")) {
            GTEST_SKIP() << "pulseaudio and pulseaudio-utils are not installed";
        }
        ASSERT_NE(server, nullptr) << "the private pulseaudio daemon did not come up";
        // Tests switch the default to halvoro_tone_b, so each test first restores halvoro_tone.
        ASSERT_TRUE(server->pactl({"set-default-source", "halvoro_tone"}));
    }

    // Shared by all tests of the suite and released in TearDownTestSuite.
    static inline std::unique_ptr<test::PulseServer> server;
};

}  // namespace

TEST_F(AudioCapturePulseTest, RecordsTheDefaultInputAs16kHzMonoChunksCarryingItsTone) {
    test::LogRecorder log("com.halvoro.Halvoro.audio");
    Recording recording;
    AudioCaptureEngine engine(recording.callbacks());
    engine.start();
    ASSERT_TRUE(test::waitUntil([&] { return engine.isRunning(); }, std::chrono::seconds(10)));

    // 20000 samples is 1.25 s of 16 kHz audio.
    ASSERT_TRUE(test::waitUntil([&] { return recording.sampleCount() >= 20000; },
                                std::chrono::seconds(20)));
    engine.stop();
    // No sample may arrive in the 200 ms after stop returns.
    const std::size_t atStop = recording.sampleCount();
    test::spin(std::chrono::milliseconds(200));
    EXPECT_EQ(recording.sampleCount(), atStop);

    // Held to the end of the test, so all fields are read as one consistent snapshot.
    const std::lock_guard lock(recording.mutex);
    EXPECT_TRUE(recording.errors.empty());
    EXPECT_FALSE(recording.onMainThread);
    EXPECT_EQ(recording.outOfOrder, 0);
    // Each chunk must be paired with exactly one level.
    EXPECT_EQ(recording.levels.size(), recording.chunkSizes.size());
    // At least one second at 16 kHz; the 1600 samples skipped below are 100 ms.
    EXPECT_GE(recording.samples.size(), 16000u);
    // Skip the device's own start-up.
    EXPECT_TRUE(carriesTone(std::vector(recording.samples.begin() + 1600, recording.samples.end()),
                            1000.0));
    const QStringList lines = log.lines();
    // Exactly the start and stop lines are logged, with the device's 48000 Hz rate in the first.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "info: Mic capture started (hw 48000.000000 Hz → 16 kHz mono Int16)");
    EXPECT_EQ(lines[1], "info: Mic capture stopped");
}

TEST_F(AudioCapturePulseTest, FollowsAChangeOfTheDefaultInputMidCapture) {
    test::LogRecorder log("com.halvoro.Halvoro.audio");
    Recording recording;
    AudioCaptureEngine engine(recording.callbacks());
    engine.start();
    ASSERT_TRUE(
        test::waitUntil([&] { return recording.sampleCount() >= 8000; }, std::chrono::seconds(20)));

    // The second source carries the 440 Hz tone that is checked below.
    ASSERT_TRUE(server->pactl({"set-default-source", "halvoro_tone_b"}));
    // Two lines are the start line and the notice of the change.
    ASSERT_TRUE(test::waitUntil([&] { return log.lines().size() >= 2; }, std::chrono::seconds(10)))
        << log.lines().join("\n").toStdString();
    EXPECT_EQ(log.lines()[1],
              "info: Audio configuration changed mid-capture — reinstalling input tap on the new "
              "input");
    // Counted after the notice. Skipping 3200 samples (200 ms) past this point keeps the
    // switch-over out of the tone check, and waiting for 12000 more leaves 8800 samples, five full
    // windows, to check.
    const std::size_t atChange = recording.sampleCount();
    ASSERT_TRUE(test::waitUntil([&] { return recording.sampleCount() >= atChange + 12000; },
                                std::chrono::seconds(20)));
    engine.stop();

    EXPECT_FALSE(engine.isRunning());
    EXPECT_TRUE(carriesTone(recording.samplesFrom(atChange + 3200), 440.0));
    const std::lock_guard lock(recording.mutex);
    EXPECT_TRUE(recording.errors.empty());
}

namespace {

using namespace std::chrono_literals;

// Holds the device's opening on the audio thread until released, as a sound server that
// is slow to make the stream ready. Shared with the thread, which may outlive the test's
// scope when it is left behind.
struct OpeningGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool released = false;

    // Runs on the audio thread during the opening: marks the gate reached, wakes anyone waiting,
    // then blocks until release.
    void pass() {
        std::unique_lock lock(mutex);
        reached = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    bool wasReached() {
        const std::lock_guard lock(mutex);
        return reached;
    }
    // Lets a thread blocked in pass continue; a pass that comes later returns at once.
    void release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

using Answer = std::optional<std::expected<void, QString>>;

}  // namespace

// The server stops answering once our connection to it is up: an opening of the device
// fails within its bound, the thread stuck in it is left behind, and once the server
// resumes the thread ends and the next opening records.
TEST_F(AudioCapturePulseTest, AnOpeningTheServerNeverAnswersFailsInTimeAndIsLeftBehind) {
    // Drives the input directly, without the engine, so each start's answer and timing can be
    // observed.
    QtAudioInput input;
    const QAudioFormat format = input.inputFormat();
    ASSERT_GT(format.sampleRate(), 0);
    std::atomic<int> buffers = 0;
    // Counts delivered buffers, to prove the input records once the server answers again.
    input.installTap(AudioCaptureEngine::tapBufferFrames, format,
                     [&](std::span<const std::byte>) { ++buffers; });
    {
        // While stopped is in scope the server's process is held stopped, so the opening gets no
        // answer.
        const test::Stopped stopped(server->processId());
        // The second attempt shows that a new start is bounded on its own and does not wait on the
        // thread stuck from the first; the stuck count grows from 1 to 2.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            Answer answer;
            const auto began = std::chrono::steady_clock::now();
            input.start([&](std::expected<void, QString> result) { answer = result; });
            ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }, 15s));
            const auto took = std::chrono::steady_clock::now() - began;
            EXPECT_FALSE(answer->has_value());
            // The failure comes no earlier than the bound, less 100 ms of slack, and no later than
            // 3 s past it.
            EXPECT_GE(took, QtAudioInput::openBound - 100ms);
            EXPECT_LT(took, QtAudioInput::openBound + 3s) << "a later start waits for no other";
            EXPECT_FALSE(input.isRunning());
            EXPECT_EQ(QtAudioInput::stuckThreads(), attempt + 1);
        }
    }
    // Leaving the scope lets the server run again, and the threads left behind then finish.
    ASSERT_TRUE(test::waitUntil([] { return QtAudioInput::stuckThreads() == 0; }, 15s))
        << "the threads left behind end once the server answers";
    Answer answer;
    input.start([&](std::expected<void, QString> result) { answer = result; });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }, 10s));
    EXPECT_TRUE(answer->has_value());
    ASSERT_TRUE(test::waitUntil([&] { return buffers > 10; }, 10s));
    input.stop();
}

// Destroying the input, as quit does, while the server holds an opening: it returns at
// once and leaves the thread to the server.
TEST_F(AudioCapturePulseTest, DestructionNeverWaitsForAnOpeningTheServerHolds) {
    // Held by pointer so that its destruction can be timed on its own.
    auto input = std::make_unique<QtAudioInput>();
    const QAudioFormat format = input->inputFormat();
    ASSERT_GT(format.sampleRate(), 0);
    input->installTap(AudioCaptureEngine::tapBufferFrames, format,
                      [](std::span<const std::byte>) {});
    {
        const test::Stopped stopped(server->processId());
        // Any answer, even a failure, after destruction fails the test.
        input->start(
            [](std::expected<void, QString>) { ADD_FAILURE() << "answered after the end"; });
        // Gives the opening 300 ms to get underway and block on the stopped server.
        test::spin(300ms);
        const auto began = std::chrono::steady_clock::now();
        input.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
        EXPECT_EQ(QtAudioInput::stuckThreads(), 1);
        test::spin(QtAudioInput::openBound + 500ms);  // the bound has nothing left to report to
    }
    EXPECT_TRUE(test::waitUntil([] { return QtAudioInput::stuckThreads() == 0; }, 15s));
}

// The default input changes while the device opens: once the start succeeds, the capture
// moves to the new input.
TEST_F(AudioCapturePulseTest, ADefaultInputChosenDuringTheStartIsRecordedOnceItFinishes) {
    test::LogRecorder log("com.halvoro.Halvoro.audio");
    Recording recording;
    // The gate is shared with the hook by pointer, so it outlives this test if the audio thread is
    // left behind.
    const auto gate = std::make_shared<OpeningGate>();
    AudioCaptureEngine engine(recording.callbacks(),
                              std::make_unique<QtAudioInput>([gate] { gate->pass(); }),
                              std::make_unique<QtMicrophoneAuthorization>());
    engine.start();
    // Results are stored and only asserted after release, so a failing assertion cannot return
    // while the audio thread is still blocked at the gate.
    const bool reached = test::waitUntil([&] { return gate->wasReached(); }, 10s);
    const bool changed = server->pactl({"set-default-source", "halvoro_tone_b"});
    test::spin(1s);  // the sound server's notice of the change arrives meanwhile
    gate->release();
    ASSERT_TRUE(reached);
    ASSERT_TRUE(changed);

    ASSERT_TRUE(test::waitUntil(
        [&] {
            return log.lines().contains(
                "info: Audio configuration changed mid-capture — reinstalling input tap on the "
                "new input");
        },
        10s))
        << log.lines().join("\n").toStdString();
    // 16000 samples is one second after the change; the first 3200 are skipped so only the new
    // input's tone is judged.
    const std::size_t atChange = recording.sampleCount();
    ASSERT_TRUE(test::waitUntil([&] { return recording.sampleCount() >= atChange + 16000; },
                                std::chrono::seconds(20)));
    engine.stop();
    EXPECT_TRUE(carriesTone(recording.samplesFrom(atChange + 3200), 440.0));
    const std::lock_guard lock(recording.mutex);
    EXPECT_TRUE(recording.errors.empty());
}
