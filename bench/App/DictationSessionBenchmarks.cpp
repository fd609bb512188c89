// One dictation through the live session with its real recognition and cleanup clients
// against loopback peers; the microphone is a timer handing over 16 kHz PCM at its real
// pace and the insertion answers at once. Reports, per dictation, the stages from the key
// release to the text handed to the injector, the longest main-thread stall (a 1 ms
// event-loop probe) and the process CPU per second of capture.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

#include "ASR/ProxyWebSocketASR.h"
#include "App/Session/LiveDictationSession.h"
#include "App/Session/SessionCapture.h"
#include "App/Session/SessionHost.h"
#include "App/WebSocketRecognition.h"
#include "Injector/Injector.h"
#include "LLM/URLSessionCleanupClient.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/UserDefaults.h"
#include "Support/AccessTokenProvider.h"
#include "Support/AppPreferences.h"
#include "support/ASR/ASRTestPeer.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/LLM/EventStreamPeer.h"

namespace halvoro {
namespace {

// Each timer tick hands over one such chunk, so the 2 s capture delivers 20 chunks, or 64,000
// bytes.
constexpr int kChunkBytes = 3200;  // 100 ms of 16 kHz mono Int16

// Answers as a signed-in user with no modal window showing and ignores every prompt, so no sign-in
// or permission step interrupts a run.
class Host final : public SessionHost {
  public:
    bool isSignedIn() const override { return true; }
    void showMainWindow() override {}
    void promptForPermission(const QString&, const QString&, const QString&) override {}
    void handleSessionExpired() override {}
    QString modalWindowShowing() const override { return {}; }
    void dictionaryChanged() override {}
};

// Hands the session a chunk of quiet PCM every 100 ms while started.
class TimedCapture final : public SessionCapture {
  public:
    explicit TimedCapture(LiveDictationSession& session) {
        timer_.setInterval(100);
        // Each tick reports a fixed low level and then a chunk of bytes all set to 1. What the
        // recognition peer receives has the real size and pace but no content.
        QObject::connect(&timer_, &QTimer::timeout, [&session] {
            session.audioLevel(0.02f);
            session.audioChunk(QByteArray(kChunkBytes, '\1'));
        });
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};

class InstantInjector final : public Injector {
  public:
    InjectionOutcome inject(const QString&, InjectionStop) override {
        landed = true;
        return InjectionOutcome::succeeded();
    }
    // Read by the wait loop's 1 ms check and reset before each dictation.
    std::atomic<bool> landed = false;
};

// The moments of one dictation, read from the session's log lines.
struct Marks {
    // A field stays 0 until its log line arrives; the benchmark treats 0 as a missing stage.
    qint64 endFrame = 0;
    qint64 done = 0;
    qint64 cleanupDone = 0;
};
// One clock is shared by the log handler and the benchmark, so their stamps can be subtracted.
QElapsedTimer gClock;
Marks gMarks;

// Installed with qInstallMessageHandler, it replaces the previous handler, so log lines are
// stamped instead of printed. A repeated line keeps the time of its last occurrence.
void mark(QtMsgType, const QMessageLogContext&, const QString& text) {
    const qint64 now = gClock.nsecsElapsed();
    if (text.startsWith(QLatin1String("WS: audio stream finished"))) {
        gMarks.endFrame = now;
    } else if (text == QLatin1String("ASR session done")) {
        gMarks.done = now;
    } else if (text.startsWith(QLatin1String("inject start"))) {
        gMarks.cleanupDone = now;
    }
}

// Adds user and system time of the whole process, all threads included: 1 s 250000 µs of user time
// and 50000 µs of system time give 1.3.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peers and the session are built once; each of the five iterations runs one dictation through
// them.
void BM_ReleaseToLanded(benchmark::State& state) {
    test::ASRTestPeer asrPeer;
    // Scripts the recognition peer's reply to an "end" message: a final transcript, then a done
    // message.
    asrPeer.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    test::EventStreamPeer cleanupPeer;
    test::FakeAccessTokenProvider tokens;
    UserDefaults defaults;
    // Hold-to-talk makes the key down start the capture and the key up end it.
    AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
    Host host;
    auto injector = std::make_shared<InstantInjector>();
    LiveDictationSession session(
        host, defaults,
        [&](AccessTokenProvider& provider, LiveDictationSession& self) {
            LiveDictationSession::Services services;
            services.recognition =
                std::make_unique<WebSocketRecognition>(std::make_unique<ProxyWebSocketASR>(
                    asrPeer.url(), provider,
                    ProxyWebSocketASR::Callbacks{
                        [&self](const ASREvent& event) { self.postASREvent(event); }}));
            services.cleanup =
                std::make_shared<URLSessionCleanupClient>(cleanupPeer.url(), provider);
            services.capture = std::make_unique<TimedCapture>(self);
            services.injector = injector;
            services.resetVoicedAndStart = [](const std::function<void()>& start) { start(); };
            return services;
        },
        QtPanelTimer::factory());
    session.launch(tokens);

    // Enables every com.halvoro category so the session's log lines reach mark.
    QLoggingCategory::setFilterRules(QStringLiteral("com.halvoro.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(mark);
    gClock.start();
    double releaseToEnd = 0;
    double endToDone = 0;
    double doneToCleanup = 0;
    double cleanupToLanded = 0;
    double longestStallMs = 0;
    double cpuPerCaptureSecond = 0;
    int runs = 0;
    for (auto _ : state) {
        // Queued before each dictation so its cleanup request gets one token and a done event.
        cleanupPeer.respondWith(test::PeerResponse::events().send(test::sse::token("Hello world.") +
                                                                  test::sse::done("1")));
        injector->landed = false;
        // Cleared so marks left from the previous dictation cannot pass the completeness check.
        gMarks = {};
        qint64 lastTick = gClock.nsecsElapsed();
        qint64 stall = 0;
        // The largest gap between 1 ms ticks is the longest time the event loop could not run:
        // ticks at 10 ms and 14 ms give a 4 ms stall.
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = gClock.nsecsElapsed();
            stall = std::max(stall, now - lastTick);
            lastTick = now;
        });
        probe.start();

        const double cpuBefore = cpuSeconds();
        session.handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyDown(1.0));
        {
            // Wait in the event loop, not in a spin that would count as the session's CPU.
            QEventLoop capture;
            QTimer::singleShot(2000, &capture, &QEventLoop::quit);
            capture.exec();
        }
        // Covers only the 2 s capture window, not the work after the release.
        const double cpuCapture = cpuSeconds() - cpuBefore;
        const qint64 release = gClock.nsecsElapsed();
        session.handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyUp(3.0));
        {
            QEventLoop wait;
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, [&] {
                // The check repeats every 1 ms; the 10 s single shot bounds the wait if the
                // dictation never lands.
                if (injector->landed && !session.hasRunningRun()) {
                    wait.quit();
                }
            });
            check.start(1);
            QTimer::singleShot(10000, &wait, &QEventLoop::quit);
            wait.exec();
        }
        const qint64 landed = gClock.nsecsElapsed();
        probe.stop();
        // A zero mark means its log line never came, so the benchmark stops with an error instead
        // of averaging partial stages.
        if (!injector->landed || gMarks.endFrame == 0 || gMarks.done == 0 ||
            gMarks.cleanupDone == 0) {
            state.SkipWithError("the dictation did not complete");
            break;
        }
        // Nanoseconds to milliseconds: a release at 5,000,000,000 and an end frame at
        // 5,012,000,000 add 12.
        releaseToEnd += static_cast<double>(gMarks.endFrame - release) / 1e6;
        endToDone += static_cast<double>(gMarks.done - gMarks.endFrame) / 1e6;
        doneToCleanup += static_cast<double>(gMarks.cleanupDone - gMarks.done) / 1e6;
        cleanupToLanded += static_cast<double>(landed - gMarks.cleanupDone) / 1e6;
        longestStallMs = std::max(longestStallMs, static_cast<double>(stall) / 1e6);
        // Divides by the 2 s capture: 0.04 CPU seconds become 0.02, which is reported as 2
        // percent.
        cpuPerCaptureSecond += cpuCapture / 2.0;
        ++runs;
    }
    // Restores the earlier handler so logging after the benchmark prints again.
    qInstallMessageHandler(previous);
    // Stays 0 when the first dictation failed, which leaves the counters unset rather than
    // dividing by zero.
    if (runs > 0) {
        state.counters["release_to_end_frame_ms"] = releaseToEnd / runs;
        state.counters["end_frame_to_done_ms"] = endToDone / runs;
        state.counters["done_to_cleanup_done_ms"] = doneToCleanup / runs;
        state.counters["cleanup_done_to_landed_ms"] = cleanupToLanded / runs;
        state.counters["longest_main_thread_stall_ms"] = longestStallMs;
        state.counters["cpu_percent_while_capturing"] = 100.0 * cpuPerCaptureSecond / runs;
    }
}
BENCHMARK(BM_ReleaseToLanded)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so it has to be set first. Offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
