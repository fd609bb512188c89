/*
 * Tests AudioCaptureEngine against a fake audio input and a fake microphone authorization.
 * Starting checks the permission, installs a tap and starts the input. Each delivered buffer
 * becomes a 16 kHz Int16 chunk followed by its level, and stop tears the capture down. The tests
 * cover stop racing audio from another thread, denied or unavailable microphones, grants that
 * arrive late or after the engine is gone, start failures, reinstalling on configuration change,
 * and a stop that withdraws a start still under way. Answers arrive asynchronously, so the tests
 * poll with waitUntil and spin.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <mutex>
#include <thread>

#include "AudioEngine/AudioCaptureEngine.h"
#include "AudioEngine/PCMConverter.h"
#include "Support/Log.h"
#include "support/AudioEngine/FakeAudioInput.h"
#include "support/AudioEngine/FakeMicrophoneAuthorization.h"
#include "support/AudioEngine/LogRecorder.h"
#include "support/AudioEngine/Signals.h"
#include "support/TestUtil.h"

using namespace halvoro;
using test::audioFormat;

namespace {

// The log category the LogRecorder listens to. The constants below are the exact lines the engine
// logs; kStarted48k matches the 48 kHz format the fixture sets.
const QString kAudioCategory = "com.halvoro.Halvoro.audio";
const QString kStarted48k = "info: Mic capture started (hw 48000.000000 Hz → 16 kHz mono Int16)";
const QString kStopped = "info: Mic capture stopped";
const QString kReinstalling =
    "info: Audio configuration changed mid-capture — reinstalling input tap on the new input";

// Everything the callbacks saw, in order, from whichever thread called them.
struct Observed {
    // Guards every member below and is mutable so the const accessors can lock it; code that reads
    // the vectors directly must take it too.
    mutable std::mutex mutex;
    QStringList sequence;  // "chunk" and "level" in call order
    std::vector<QByteArray> chunks;
    std::vector<float> levels;
    std::vector<ZemError> errors;

    // The lambdas capture this, so the Observed object must outlive any engine holding these
    // callbacks.
    AudioCaptureEngine::Callbacks callbacks() {
        return {
            .onChunk =
                [this](const QByteArray& chunk) {
                    const std::lock_guard lock(mutex);
                    sequence << "chunk";
                    chunks.push_back(chunk);
                },
            .onLevel =
                [this](float level) {
                    const std::lock_guard lock(mutex);
                    sequence << "level";
                    levels.push_back(level);
                },
            .onError =
                [this](const ZemError& error) {
                    const std::lock_guard lock(mutex);
                    errors.push_back(error);
                },
        };
    }
    std::size_t chunkCount() const {
        const std::lock_guard lock(mutex);
        return chunks.size();
    }
    // Returns a copy, so callers can compare it after the lock is released.
    std::vector<ZemError> errorList() const {
        const std::lock_guard lock(mutex);
        return errors;
    }
};

class AudioCaptureEngineTest : public testing::Test {
  protected:
    // Every test starts from a 48 kHz stereo float input unless it changes the format.
    AudioCaptureEngineTest() { input.setFormat(audioFormat(48000, 2, QAudioFormat::Float)); }

    // The engine gets an input from the fixture's control and an authorization sharing
    // `permission`, so tests can change the status or answer a request after construction.
    std::unique_ptr<AudioCaptureEngine> makeEngine() {
        return std::make_unique<AudioCaptureEngine>(
            observed.callbacks(), input.makeInput(),
            std::make_unique<test::FakeMicrophoneAuthorization>(permission));
    }

    // Starts `engine` and waits for the input's answer.
    static bool started(AudioCaptureEngine& engine) {
        engine.start();
        return test::waitUntil([&] { return engine.isRunning(); });
    }

    // Feeds `count` buffers of a quiet 1 kHz tone in the tap's format.
    void deliverTone(int count, int frames = 4096) {
        // The format is read at call time, so after a reconfiguration the tone matches the new
        // tap. fed advances by the frames delivered and is passed to sineFrames, so a later call
        // continues from where the last one stopped.
        const QAudioFormat format = input.tapFormat();
        for (int i = 0; i < count; ++i) {
            input.deliver(test::asBytes(test::sineFrames(format, 1000, 0.05, fed, frames)));
            fed += frames;
        }
    }

    test::FakeAudioInputControl input;
    // Shared with every fake authorization the test makes, so a status set here applies to engines
    // built afterward and request counts accumulate.
    std::shared_ptr<test::FakeMicrophoneAuthorization::State> permission =
        std::make_shared<test::FakeMicrophoneAuthorization::State>();
    Observed observed;
    std::int64_t fed = 0;
};

}  // namespace

// The tap takes 4096-frame buffers in the hardware format, unconverted. A second start while
// running installs and starts nothing more. The level after each chunk is computed from that
// chunk's samples.
TEST_F(AudioCaptureEngineTest, CaptureHandsOutEachBufferAsAChunkFollowedByItsLevel) {
    test::LogRecorder log(kAudioCategory);
    auto engine = makeEngine();
    ASSERT_TRUE(started(*engine));
    EXPECT_EQ(input.tapBufferFrames(), 4096);
    EXPECT_EQ(input.tapFormat(), audioFormat(48000, 2, QAudioFormat::Float));

    engine->start();  // already running: nothing changes
    EXPECT_EQ(input.record().installs, 1);
    EXPECT_EQ(input.record().starts, 1);
    EXPECT_EQ(log.lines(), QStringList{kStarted48k});

    deliverTone(6);
    // Held to the end of the test so the vectors cannot change while they are read.
    const std::lock_guard lock(observed.mutex);
    ASSERT_EQ(observed.chunks.size(), 6u);
    EXPECT_EQ(observed.sequence,
              QStringList({"chunk", "level", "chunk", "level", "chunk", "level", "chunk", "level",
                           "chunk", "level", "chunk", "level"}));
    for (std::size_t i = 0; i < observed.chunks.size(); ++i) {
        const auto samples = test::samplesOf(observed.chunks[i]);
        // The first chunk is left out of the size check; the rest must be within one sample of
        // 4096/3.
        if (i > 0) {
            // 4096 frames at 48 kHz are about 1365.3 samples at 16 kHz.
            EXPECT_NEAR(static_cast<double>(samples.size()), 4096.0 / 3.0, 1.0);
        }
        // The level is that of the chunk it follows.
        EXPECT_FLOAT_EQ(observed.levels[i], PCMConverter::level(samples));
    }
    // A steady tone at 0.05 of full scale: rms 0.0354, level four times that.
    EXPECT_NEAR(observed.levels.back(), 4 * 0.05 / std::sqrt(2.0), 0.005);
    EXPECT_TRUE(observed.errors.empty());
}

// A stop with nothing running logs nothing and never stops the input. Once running, the first stop
// logs once and removes the tap, the observer and the running state, and a second stop adds
// nothing.
TEST_F(AudioCaptureEngineTest, StopEndsDeliveryAndLogsOnlyWhenItWasRunning) {
    test::LogRecorder log(kAudioCategory);
    auto engine = makeEngine();
    engine->stop();
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(input.record().stops, 0);

    ASSERT_TRUE(started(*engine));
    ASSERT_EQ(input.liveObservers(), 1u);
    // Taken before stop, since the stray buffer below must be in the tap's format and the tap is
    // gone afterward.
    const QAudioFormat format = input.tapFormat();
    engine->stop();
    engine->stop();
    EXPECT_EQ(log.lines(), QStringList({kStarted48k, kStopped}));
    EXPECT_FALSE(engine->isRunning());
    EXPECT_FALSE(input.running());
    EXPECT_FALSE(input.hasTap());
    EXPECT_EQ(input.liveObservers(), 0u);

    // A buffer the platform had in flight when the capture stopped reaches no callback.
    input.deliver(test::asBytes(test::sineFrames(format, 1000, 0.5, 0, 4096)));
    EXPECT_EQ(observed.chunkCount(), 0u);

    // The same engine serves the next dictation.
    ASSERT_TRUE(started(*engine));
    deliverTone(2);
    EXPECT_EQ(observed.chunkCount(), 2u);
}

// Buffers arrive continuously from another thread. Once stop returns, the chunk count must stay
// the same over the next 50 ms, so no delivery may still reach a callback after that.
TEST_F(AudioCaptureEngineTest, ABufferThatRacesStopNeverReachesACallbackAfterStopReturns) {
    auto engine = makeEngine();
    ASSERT_TRUE(started(*engine));
    const QByteArray buffer =
        test::sineFrames(input.tapFormat(), 1000, 0.5, 0, AudioCaptureEngine::tapBufferFrames);
    std::atomic<bool> done = false;
    // jthread joins when it leaves scope, after done has been set below.
    std::jthread audio([&] {
        while (!done) {
            input.deliver(test::asBytes(buffer));
        }
    });
    // Waits until delivery is flowing, so stop really races it.
    ASSERT_TRUE(test::waitUntil([&] { return observed.chunkCount() > 3; }));
    engine->stop();
    const std::size_t atStop = observed.chunkCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(observed.chunkCount(), atStop);
    done = true;
}

// An unavailable status gives an unexpected-code start error carrying the reason, not the
// permission-denied error, and no permission request is made.
TEST_F(AudioCaptureEngineTest, UnavailableMicrophoneIsAStartErrorNotADenial) {
    permission->status = MicrophoneAuthorizationStatus::unavailable;
    permission->unavailableReason = "no input device";
    Observed seen;
    AudioCaptureEngine engine(seen.callbacks(), input.makeInput(),
                              std::make_unique<test::FakeMicrophoneAuthorization>(permission));
    engine.start();
    ASSERT_TRUE(test::waitUntil([&] { return !seen.errorList().empty(); }));
    EXPECT_EQ(seen.errorList(),
              (std::vector<ZemError>{{ZemError::Code::unexpected, "Couldn't start the microphone.",
                                      "Microphone unavailable: no input device"}}));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(permission->requests, 0);
}

// Denied and restricted give the same error and leave the engine idle. With notDetermined the
// engine asks, and a refusal is reported once, on the answering thread, with no tap installed.
TEST_F(AudioCaptureEngineTest, DeniedMicrophoneReportsTheErrorAndInstallsNothing) {
    const ZemError denied{ZemError::Code::microphonePermissionDenied,
                          "Microphone access is off. Allow Halvoro to use the microphone in "
                          "your desktop's sound or privacy settings.",
                          "AVCaptureDevice audio authorization denied/restricted"};
    for (const auto status :
         {MicrophoneAuthorizationStatus::denied, MicrophoneAuthorizationStatus::restricted}) {
        permission->status = status;
        Observed seen;
        AudioCaptureEngine engine(seen.callbacks(), input.makeInput(),
                                  std::make_unique<test::FakeMicrophoneAuthorization>(permission));
        engine.start();
        ASSERT_TRUE(test::waitUntil([&] { return !seen.errorList().empty(); }));
        EXPECT_EQ(seen.errorList(), std::vector<ZemError>{denied});
        EXPECT_FALSE(engine.isRunning());
    }

    // Not determined, and the user refuses: one error, on the thread that answered.
    permission->status = MicrophoneAuthorizationStatus::notDetermined;
    std::mutex mutex;
    std::vector<std::pair<ZemError, std::thread::id>> errors;
    // Only onError is set; the other callbacks are left empty.
    AudioCaptureEngine asking({.onError =
                                   [&](const ZemError& error) {
                                       const std::lock_guard lock(mutex);
                                       errors.emplace_back(error, std::this_thread::get_id());
                                   }},
                              input.makeInput(),
                              std::make_unique<test::FakeMicrophoneAuthorization>(permission));
    asking.start();
    ASSERT_TRUE(test::waitUntil([&] { return permission->requests == 1; }));
    // Answering from a separate thread lets its id be compared with the thread that reported the
    // error.
    std::thread answering([&] { test::FakeMicrophoneAuthorization::answer(*permission, false); });
    const auto answeringId = answering.get_id();
    answering.join();
    // A short wait to catch any second, late error.
    test::spin(std::chrono::milliseconds(20));
    const std::lock_guard lock(mutex);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, denied);
    EXPECT_EQ(errors[0].second, answeringId);
    EXPECT_EQ(input.record().installs, 0);
}

// A grant only takes effect once the main thread gets to it. Right after the answer the engine is
// still not running; it starts shortly afterward. A stop before the answer, or destroying the
// engine, makes a later grant do nothing.
TEST_F(AudioCaptureEngineTest, AGrantStartsCaptureOnTheMainThreadUnlessStoppedMeanwhile) {
    permission->status = MicrophoneAuthorizationStatus::notDetermined;
    auto engine = makeEngine();

    engine->start();
    engine->stop();  // the user let go of the key before answering
    // The answer comes from another thread and is joined at once; the 50 ms spin lets anything the
    // grant queued run.
    std::thread([&] { test::FakeMicrophoneAuthorization::answer(*permission, true); }).join();
    test::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(engine->isRunning());
    EXPECT_EQ(input.record().installs, 0);

    engine->start();
    ASSERT_TRUE(test::waitUntil([&] { return permission->requests == 1; }));
    std::thread([&] { test::FakeMicrophoneAuthorization::answer(*permission, true); }).join();
    EXPECT_FALSE(engine->isRunning());  // the start waits for the main thread
    ASSERT_TRUE(test::waitUntil([&] { return engine->isRunning(); }));
    EXPECT_EQ(input.record().installs, 1);
    EXPECT_TRUE(observed.errorList().empty());

    // A grant that arrives after the engine is gone does nothing.
    engine->stop();
    engine->start();
    // The engine is destroyed while its request is pending; the later grant must install nothing,
    // so installs stays at 1.
    engine.reset();
    std::thread([&] { test::FakeMicrophoneAuthorization::answer(*permission, true); }).join();
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(input.record().installs, 1);
}

// Each start failure gives exactly one unexpected error and leaves no tap, observer or log line.
// The failures are no format, an unknown sample format, and the input refusing to start. The
// detail names the hardware format or the start error. The same engine then starts once the fake
// is fixed, with no further error.
TEST_F(AudioCaptureEngineTest, StartFailuresLeaveTheEngineIdleAndRestartable) {
    struct Case {
        const char* what;
        QAudioFormat format;
        std::optional<QString> startError;
        ZemError expected;
    };
    const Case cases[] = {
        {"no input device",
         QAudioFormat(),
         std::nullopt,
         {ZemError::Code::unexpected, "Couldn't start the microphone.",
          "No input format / converter init failed (hw: 0 ch, 0 Hz, unknown sample format)"}},
        {"unknown sample format",
         audioFormat(48000, 2, QAudioFormat::Unknown),
         std::nullopt,
         {ZemError::Code::unexpected, "Couldn't start the microphone.",
          "No input format / converter init failed (hw: 2 ch, 48000 Hz, unknown sample "
          "format)"}},
        {"device busy",
         audioFormat(44100, 1, QAudioFormat::Int16),
         "device busy",
         {ZemError::Code::unexpected, "Couldn't start the microphone.",
          "AVAudioEngine.start failed: device busy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh input control per case, so a failure set up for one case does not carry over.
        test::FakeAudioInputControl failing;
        failing.setFormat(c.format);
        failing.failStart(c.startError);
        Observed seen;
        AudioCaptureEngine engine(seen.callbacks(), failing.makeInput(),
                                  std::make_unique<test::FakeMicrophoneAuthorization>(permission));
        test::LogRecorder log(kAudioCategory);
        engine.start();
        ASSERT_TRUE(test::waitUntil([&] { return !seen.errorList().empty(); }));
        EXPECT_EQ(seen.errorList(), std::vector<ZemError>{c.expected});
        EXPECT_FALSE(engine.isRunning());
        EXPECT_FALSE(failing.hasTap());
        EXPECT_EQ(failing.liveObservers(), 0u);
        EXPECT_TRUE(log.lines().isEmpty());

        // Fixes the input and starts again on the same engine.
        failing.setFormat(audioFormat(48000, 1, QAudioFormat::Float));
        failing.failStart(std::nullopt);
        EXPECT_TRUE(started(engine));
        EXPECT_EQ(seen.errorList().size(), 1u);
    }
}

// When the input is stopped from outside and reports a configuration change, the engine reinstalls
// the tap in the new format, starts the input again and logs the reinstall. It then converts with
// a converter made for the new rate.
TEST_F(AudioCaptureEngineTest, AConfigurationChangeReinstallsTheTapForTheNewInput) {
    auto engine = makeEngine();
    test::LogRecorder log(kAudioCategory);

    input.fireConfigurationChange();  // not running: no observer, nothing happens
    EXPECT_TRUE(log.lines().isEmpty());

    ASSERT_TRUE(started(*engine));
    deliverTone(2);
    input.setFormat(audioFormat(44100, 1, QAudioFormat::Int16));
    input.stopFromOutside();
    input.fireConfigurationChange();
    // Gives the engine time to handle the notification.
    test::spin(std::chrono::milliseconds(20));
    EXPECT_TRUE(engine->isRunning());
    EXPECT_TRUE(input.running());
    EXPECT_EQ(input.tapFormat(), audioFormat(44100, 1, QAudioFormat::Int16));
    EXPECT_EQ(input.record().starts, 2);
    EXPECT_EQ(log.lines(), QStringList({kStarted48k, kReinstalling}));

    // Restarts the tone at frame zero for the new format. The last chunk should then be about 4096
    // × 16000 / 44100 ≈ 1486.1 samples, two bytes each.
    fed = 0;
    deliverTone(3);
    // Copies the last chunk out under the lock.
    const auto chunk = [&] {
        const std::lock_guard lock(observed.mutex);
        return observed.chunks.back();
    }();
    // 4096 frames at 44.1 kHz, converted by a converter made for that rate.
    EXPECT_NEAR(static_cast<double>(chunk.size() / 2), 4096.0 * 16000 / 44100, 1.0);
    EXPECT_TRUE(observed.errorList().empty());

    // An input that kept running across the change is not started twice.
    input.fireConfigurationChange();
    EXPECT_EQ(input.record().starts, 2);
    // Still one observer: the reinstall replaced it rather than adding a second.
    EXPECT_EQ(input.liveObservers(), 1u);
}

// A reconfiguration that cannot resume ends the capture with one error and leaves no tap, observer
// or running input. A new input with no format gives the usual start error. A restart that fails
// gets its own message telling the user to dictate again.
TEST_F(AudioCaptureEngineTest, AFailedReconfigurationEndsTheCaptureWithItsError) {
    struct Case {
        const char* what;
        QAudioFormat newFormat;
        std::optional<QString> restartError;
        ZemError expected;
    };
    const Case cases[] = {
        {"new input has no format",
         QAudioFormat(),
         std::nullopt,
         {ZemError::Code::unexpected, "Couldn't start the microphone.",
          "No input format / converter init failed (hw: 0 ch, 0 Hz, unknown sample format)"}},
        {"new input does not start",
         audioFormat(96000, 2, QAudioFormat::Float),
         "unplugged",
         {ZemError::Code::unexpected,
          "The microphone changed and capture couldn't resume. Try dictating again.",
          "AVAudioEngine.start after configuration change failed: unplugged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeAudioInputControl device;
        device.setFormat(audioFormat(48000, 2, QAudioFormat::Float));
        Observed seen;
        AudioCaptureEngine engine(seen.callbacks(), device.makeInput(),
                                  std::make_unique<test::FakeMicrophoneAuthorization>(permission));
        ASSERT_TRUE(started(engine));
        device.setFormat(c.newFormat);
        device.failStart(c.restartError);
        device.stopFromOutside();
        device.fireConfigurationChange();

        ASSERT_TRUE(test::waitUntil([&] { return !seen.errorList().empty(); }));
        EXPECT_EQ(seen.errorList(), std::vector<ZemError>{c.expected});
        EXPECT_FALSE(engine.isRunning());
        EXPECT_FALSE(device.running());
        EXPECT_FALSE(device.hasTap());
        EXPECT_EQ(device.liveObservers(), 0u);

        // The next dictation starts cleanly, with exactly one observer.
        device.setFormat(audioFormat(48000, 1, QAudioFormat::Int16));
        device.failStart(std::nullopt);
        EXPECT_TRUE(started(engine));
        EXPECT_EQ(device.liveObservers(), 1u);
        engine.stop();
        EXPECT_EQ(device.liveObservers(), 0u);
    }
}

// A stop while the start is pending withdraws it. During the permission check, the input is never
// started. While the input is held mid-start, the tap is already installed, and a second start
// asks nothing more. Stop removes the tap, and when the held start finishes, whether it succeeds
// or fails, the input is left stopped, with nothing reported or logged.
TEST_F(AudioCaptureEngineTest, AStopBeforeTheInputAnswersWithdrawsTheStart) {
    auto engine = makeEngine();
    test::LogRecorder log(kAudioCategory);
    struct Case {
        const char* what;
        std::optional<QString> startError;
    };
    // Withdrawn while the permission is being asked: the input is never asked to open.
    engine->start();
    engine->stop();
    test::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(input.record().starts, 0);

    int asked = 0;
    for (const Case& c :
         {Case{"the input opens late", std::nullopt}, Case{"the input fails late", "timed out"}}) {
        SCOPED_TRACE(c.what);
        input.failStart(c.startError);
        // Holds the input's start unanswered until releaseStarts below.
        input.holdStarts();
        engine->start();
        // asked counts the input starts made so far, so each case waits for exactly its own.
        ASSERT_TRUE(test::waitUntil([&] { return input.record().starts == asked + 1; }));
        ++asked;
        EXPECT_FALSE(engine->isRunning()) << "the input has not answered";
        EXPECT_TRUE(input.hasTap()) << "audio that comes early is not lost";
        engine->start();  // a second press meanwhile asks nothing more of the input
        engine->stop();
        EXPECT_FALSE(input.hasTap());
        input.releaseStarts();
        test::spin(std::chrono::milliseconds(20));
        EXPECT_FALSE(engine->isRunning());
        EXPECT_FALSE(input.running()) << "the stop closed what the start opened";
        EXPECT_EQ(input.liveObservers(), 0u);
    }
    // One start per case; the withdrawn permission check made none.
    EXPECT_EQ(input.record().starts, 2);
    EXPECT_TRUE(observed.errorList().empty()) << "a withdrawn start reports nothing";
    EXPECT_TRUE(log.lines().isEmpty());

    input.failStart(std::nullopt);
    ASSERT_TRUE(started(*engine));
    EXPECT_EQ(log.lines(), QStringList{kStarted48k});
}

// A press shorter than the check: the stop comes before the permission and availability
// check answers. A failed check is still reported, as a start failure would be; a good
// one is dropped quietly.
TEST_F(AudioCaptureEngineTest, AWithdrawnStartStillReportsAFailedCheck) {
    struct Case {
        const char* what;
        MicrophoneAuthorizationStatus status;
        std::vector<ZemError> expected;
    };
    const Case cases[] = {
        {"no microphone",
         MicrophoneAuthorizationStatus::unavailable,
         {{ZemError::Code::unexpected, "Couldn't start the microphone.",
           "Microphone unavailable: no audio server (it did not answer)"}}},
        {"denied",
         MicrophoneAuthorizationStatus::denied,
         {{ZemError::Code::microphonePermissionDenied,
           "Microphone access is off. Allow Halvoro to use the microphone in your desktop's "
           "sound or privacy settings.",
           "AVCaptureDevice audio authorization denied/restricted"}}},
        {"authorized", MicrophoneAuthorizationStatus::authorized, {}},
    };
    // This reason text appears in the detail of the unavailable error.
    permission->unavailableReason = "no audio server (it did not answer)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        permission->status = c.status;
        Observed seen;
        AudioCaptureEngine engine(seen.callbacks(), input.makeInput(),
                                  std::make_unique<test::FakeMicrophoneAuthorization>(permission));
        engine.start();
        engine.stop();  // before the check's answer reaches the main thread
        // Long enough for the check's answer to reach the main thread.
        test::spin(std::chrono::milliseconds(100));
        EXPECT_EQ(seen.errorList(), c.expected);
        EXPECT_FALSE(engine.isRunning());
        // A second stop must not report the check's result again.
        engine.stop();  // a stop with nothing under way reports nothing more
        test::spin(std::chrono::milliseconds(20));
        EXPECT_EQ(seen.errorList().size(), c.expected.size());
    }
    EXPECT_EQ(input.record().starts, 0) << "a withdrawn start never opens the input";

    // Pressed again before the first check answered: the newer start reports for itself,
    // so the failure shows once.
    permission->status = MicrophoneAuthorizationStatus::unavailable;
    Observed seen;
    AudioCaptureEngine engine(seen.callbacks(), input.makeInput(),
                              std::make_unique<test::FakeMicrophoneAuthorization>(permission));
    engine.start();
    engine.stop();
    // A new start before the first check has answered.
    engine.start();
    ASSERT_TRUE(test::waitUntil([&] { return !seen.errorList().empty(); }));
    // After the first error, waits longer to confirm no second one follows.
    test::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(seen.errorList().size(), 1u);
}
