// One dictation on the end-to-end desktop: the real app process on an X server with a
// window manager, spoken speech from a private PulseAudio, loopback recognition and
// cleanup peers, the text typed into the target application. The app's moments come from
// its own log lines, stamped by Qt on the monotonic clock this program reads too
// (millisecond resolution).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include "Auth/KeychainSessionStorage.h"
#include "DesktopBench.h"
#include "IdleTrayMeasure.h"
#include "Platform/AccessibilityBusStatus.h"
#include "Platform/UserDefaults.h"
#include "Spread.h"
#include "Support/AppPreferences.h"
#include "support/TestUtil.h"

// Xlib's macros break Qt's headers: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using bench::desktopOrSkip;
using bench::loadNow;
using bench::nowMs;
using bench::stampOf;

// The key, sent straight through XTest so the moment of the release is known.
void sendKey(Display* display, const char* keysym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysym)), down,
                      CurrentTime);
    XFlush(display);
}

// The app process's user and system time, in clock ticks.
qint64 cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// How long the app's main thread has run on a CPU and waited for one while runnable, in ms,
// from the kernel's scheduler statistics; zero when they cannot be read.
struct MainThreadTimes {
    double ranMs = 0;
    double waitedMs = 0;
};
MainThreadTimes mainThreadTimes(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 2) {
        return {};
    }
    return {fields[0].toDouble() / 1e6, fields[1].toDouble() / 1e6};
}

// The log line with which an insertion chain ends, whatever its outcome.
const QRegularExpression& chainEnd() {
    static const QRegularExpression line(
        QStringLiteral("inject (succeeded|undetectable) via|stopped part-way|"
                       "all strategies failed|Cancelled before text"));
    return line;
}

// The longest of the test entry's "event loop stall: N ms" lines in `log`.
qint64 longestStallIn(const QString& log) {
    return static_cast<qint64>(test::DictationApp::longestStall(log).count());
}

// Context switches of each thread of `pid` so far, by thread id: each one a wake-up or a
// preemption.
std::map<QString, qint64> contextSwitchesByThread(qint64 pid) {
    std::map<QString, qint64> switches;
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:")) {
                switches[task] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
    }
    return switches;
}

// A thread's name, as a counter's name may hold it.
QString threadName(qint64 pid, const QString& tid) {
    QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(tid));
    if (!comm.open(QIODevice::ReadOnly)) {
        return tid;
    }
    QString name = QString::fromUtf8(comm.readAll().trimmed());
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.]+"));
    name.replace(unsafe, QStringLiteral("_"));
    return tid == QString::number(pid) ? QStringLiteral("main") : name;
}

// What each thread of `pid` did in one second after a press: its wake-ups (or preemptions)
// and its time on a CPU.
struct ThreadSecond {
    qint64 woke = 0;
    double ranMs = 0;
};

double ranMsOf(qint64 pid, const QString& tid) {
    QFile file(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(tid));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return file.readAll().simplified().split(' ').value(0).toDouble() / 1e6;
}

// Follows every thread of a process slice by slice and keeps, per second since it began,
// what each one did, so the stalls of a run can be laid beside the threads that woke then.
class ThreadTimeline {
  public:
    explicit ThreadTimeline(qint64 pid) : pid_(pid) { last_ = read(); }

    void sample(qint64 secondSince) {
        std::map<QString, ThreadSecond> now = read();
        auto& second = seconds_[secondSince];
        for (const auto& [tid, at] : now) {
            const auto was = last_.find(tid);
            const ThreadSecond before = was == last_.end() ? ThreadSecond{} : was->second;
            ThreadSecond& into = second[threadName(pid_, tid) + "/" + tid];
            into.woke += at.woke - before.woke;
            into.ranMs += at.ranMs - before.ranMs;
        }
        last_ = std::move(now);
    }

    // One line per second with each thread but the main one that woke in it.
    void print(const char* label) const {
        for (const auto& [second, threads] : seconds_) {
            QString line;
            for (const auto& [name, did] : threads) {
                if (did.woke > 0 && !name.startsWith(QLatin1String("main/"))) {
                    line += QStringLiteral(" %1 %2x %3 ms;")
                                .arg(name)
                                .arg(did.woke)
                                .arg(did.ranMs, 0, 'f', 1);
                }
            }
            const auto main = std::find_if(threads.begin(), threads.end(), [](const auto& entry) {
                return entry.first.startsWith(QLatin1String("main/"));
            });
            std::fprintf(stderr, "%s, second %lld: main %lldx %.1f ms;%s\n", label,
                         static_cast<long long>(second),
                         static_cast<long long>(main == threads.end() ? 0 : main->second.woke),
                         main == threads.end() ? 0.0 : main->second.ranMs,
                         line.toUtf8().constData());
        }
    }

  private:
    std::map<QString, ThreadSecond> read() const {
        std::map<QString, ThreadSecond> threads;
        for (const auto& [tid, switches] : contextSwitchesByThread(pid_)) {
            threads[tid] = {switches, ranMsOf(pid_, tid)};
        }
        return threads;
    }

    qint64 pid_;
    std::map<QString, ThreadSecond> last_;
    std::map<qint64, std::map<QString, ThreadSecond>> seconds_;
};

void BM_EndToEndReleaseToText(benchmark::State& state) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    QTemporaryDir scratch;
    const QString speech = scratch.path() + "/speech.wav";
    const std::chrono::milliseconds speechLength =
        test::DictationDesktop::speak("Please send the quarterly report today.", speech);
    test::DictationApp app;
    app.asr.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    app.setEnvironment("QT_MESSAGE_PATTERN", "%{time boot} %{message}");
    if (speechLength == 0ms || !app.prepare(&why) || !app.launch({"--lag-probe"})) {
        state.SkipWithError(
            ("the app did not come up: " + why + app.output()).toStdString().c_str());
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    double releaseToEnd = 0;
    double endToDone = 0;
    double doneToCleanup = 0;
    double cleanupToText = 0;
    double cpuPercent = 0;
    qint64 longestStall = 0;
    int runs = 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    for (auto _ : state) {
        app.cleanup.respondWith(test::PeerResponse::events().send(test::sse::token("Hello world.") +
                                                                  test::sse::done("1")));
        desktop->activateTarget();
        desktop->target().clear();
        test::spin(300ms);
        const qsizetype from = app.output().size();

        sendKey(display, "Super_R", true);
        auto player = desktop->play(speech);
        const qint64 cpuBefore = cpuTicks(app.processId());
        const qint64 holdStart = nowMs();
        test::spin(speechLength + 300ms);
        const qint64 cpuAfter = cpuTicks(app.processId());
        const qint64 holdEnd = nowMs();
        sendKey(display, "Super_R", false);
        const qint64 release = nowMs();

        // The text is read as soon as the target reports it.
        qint64 landed = -1;
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (desktop->target().text() == "Hello world.") {
                landed = nowMs();
                break;
            }
        }
        if (player) {
            player->waitForFinished(5000);
        }
        app.waitForOutput("inject report: strategy=", 10s);
        const QString log = app.output();
        const qint64 endFrame = stampOf(log, from, "WS: audio stream finished");
        const qint64 done = stampOf(log, from, "ASR session done");
        const qint64 cleanupDone = stampOf(log, from, "inject start");
        if (landed < 0 || endFrame < 0 || done < 0 || cleanupDone < 0) {
            state.SkipWithError(
                ("the dictation did not complete: " + log.mid(from)).toStdString().c_str());
            break;
        }
        releaseToEnd += static_cast<double>(endFrame - release);
        endToDone += static_cast<double>(done - endFrame);
        doneToCleanup += static_cast<double>(cleanupDone - done);
        cleanupToText += static_cast<double>(landed - cleanupDone);
        cpuPercent += 100.0 * static_cast<double>(cpuAfter - cpuBefore) /
                      static_cast<double>(ticksPerSecond) /
                      (static_cast<double>(holdEnd - holdStart) / 1000.0);
        ++runs;
        test::spin(1s);  // the landing check and the row end before the next press
        longestStall = std::max(longestStall, longestStallIn(app.output().mid(from)));
    }
    XCloseDisplay(display);
    if (runs > 0) {
        state.counters["release_to_end_frame_ms"] = releaseToEnd / runs;
        state.counters["end_frame_to_done_ms"] = endToDone / runs;
        state.counters["done_to_cleanup_done_ms"] = doneToCleanup / runs;
        state.counters["cleanup_done_to_text_in_target_ms"] = cleanupToText / runs;
        state.counters["cpu_percent_while_capturing"] = cpuPercent / runs;
        state.counters["longest_main_thread_stall_ms"] = static_cast<double>(longestStall);
    }
    app.quit();
}
BENCHMARK(BM_EndToEndReleaseToText)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest main-thread stall from a key press to its outcome: recording started at the
// first press after launch and at a later one, the microphone error with the sound server
// stopped, the injection chain's end with the application in front (Qt, then GTK) stopped. Each
// iteration launches the app afresh. Goal: under 16 ms in every case.
void BM_KeyPressStalls(benchmark::State& state) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    qint64 first = 0;
    qint64 later = 0;
    qint64 soundServerStopped = 0;
    qint64 targetStopped = 0;
    qint64 gtkTargetStopped = 0;
    for (auto _ : state) {
        test::DictationApp app;
        if (!bench::launchHelloWorld(app, *desktop, &why)) {
            state.SkipWithError(("the app did not come up: " + why).toStdString().c_str());
            return;
        }
        // A press and release whose chain ends; the stall until `until` appears.
        const auto press = [&](const QString& until, std::chrono::milliseconds hold,
                               std::chrono::milliseconds timeout) -> qint64 {
            desktop->target().clear();
            test::spin(1s);
            const qsizetype from = app.output().size();
            test::DictationDesktop::keyDown("Super_R");
            const bool reached =
                test::waitUntil([&] { return app.output().indexOf(until, from) >= 0; }, timeout);
            const qint64 stall = longestStallIn(app.output().mid(from));
            test::spin(hold);
            test::DictationDesktop::keyUp("Super_R");
            return reached ? stall : -1;
        };
        const auto chainEnded = [&](qsizetype from) {
            return test::waitUntil(
                [&] { return chainEnd().match(app.output().mid(from)).hasMatch(); }, 60s);
        };
        qsizetype mark = app.output().size();
        const qint64 a = press("Mic capture started", 500ms, 10s);
        chainEnded(mark);
        mark = app.output().size();
        const qint64 b = press("Mic capture started", 500ms, 10s);
        chainEnded(mark);
        qint64 c = -1;
        {
            const test::Stopped server(desktop->soundServerProcess());
            c = press("Audio error: ", 0ms, 15s);
        }
        qint64 d = -1;
        {
            test::spin(1s);
            const test::Stopped target(desktop->target().processId());
            mark = app.output().size();
            test::DictationDesktop::hold("Super_R", 500ms);
            d = chainEnded(mark) ? longestStallIn(app.output().mid(mark)) : -1;
        }
        test::spin(3s);
        // The same with the GTK target in front, whose toolkit answers the accessibility
        // bus its own way.
        qint64 e = 0;
        if (test::AppTarget* gtk = desktop->injection().gtkTarget()) {
            test::DictationDesktop::activate(QString::number(gtk->window()));
            test::spin(1s);
            const test::Stopped target(gtk->processId());
            mark = app.output().size();
            test::DictationDesktop::hold("Super_R", 500ms);
            e = chainEnded(mark) ? longestStallIn(app.output().mid(mark)) : -1;
        }
        test::spin(3s);
        app.quit();
        if (a < 0 || b < 0 || c < 0 || d < 0 || e < 0) {
            state.SkipWithError(
                ("a press did not reach its outcome: " + app.output()).toStdString().c_str());
            return;
        }
        first = std::max(first, a);
        later = std::max(later, b);
        soundServerStopped = std::max(soundServerStopped, c);
        targetStopped = std::max(targetStopped, d);
        gtkTargetStopped = std::max(gtkTargetStopped, e);
    }
    state.counters["first_press_longest_stall_ms"] = static_cast<double>(first);
    state.counters["later_press_longest_stall_ms"] = static_cast<double>(later);
    state.counters["sound_server_stopped_longest_stall_ms"] =
        static_cast<double>(soundServerStopped);
    state.counters["target_stopped_longest_stall_ms"] = static_cast<double>(targetStopped);
    state.counters["gtk_target_stopped_longest_stall_ms"] = static_cast<double>(gtkTargetStopped);
}
BENCHMARK(BM_KeyPressStalls)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wake-ups per second of the whole app, idle with the main window, the feedback form and
// the walkthrough open, over 30 seconds, and per 30 s by thread. Goal: under 2, none on a
// pooled thread.
void BM_IdleWakeUpsWithEveryWindowOpen(benchmark::State& state) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    test::DictationApp app;
    if (!app.prepare(&why) || !app.launch()) {
        state.SkipWithError(("the app did not come up: " + why).toStdString().c_str());
        return;
    }
    if (!app.clickMenuEntry("Open Halvoro") || !app.clickMenuEntry("Send Feedback…") ||
        app.openWalkthrough(0).isEmpty()) {
        state.SkipWithError("a window did not open");
        return;
    }
    test::spin(3s);
    double perSecond = 0;
    std::map<QString, double> byThread;
    for (auto _ : state) {
        const std::map<QString, qint64> before = contextSwitchesByThread(app.processId());
        const qint64 start = nowMs();
        test::spin(30s);
        const std::map<QString, qint64> after = contextSwitchesByThread(app.processId());
        const double seconds = static_cast<double>(nowMs() - start) / 1000.0;
        qint64 total = 0;
        byThread.clear();
        for (const auto& [tid, count] : after) {
            const auto was = before.find(tid);
            const qint64 woke = count - (was == before.end() ? 0 : was->second);
            total += woke;
            if (woke > 0) {
                byThread["wakeups_30s_" + threadName(app.processId(), tid)] +=
                    static_cast<double>(woke) * 30.0 / seconds;
            }
        }
        perSecond = static_cast<double>(total) / seconds;
    }
    state.counters["wakeups_per_second"] = perSecond;
    for (const auto& [name, count] : byThread) {
        state.counters[name.toStdString()] = count;
    }
    app.quit();
}
BENCHMARK(BM_IdleWakeUpsWithEveryWindowOpen)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A step of a first opening: false when it failed.
using AppStep = std::function<bool(test::DictationApp&)>;
// The opening itself: where in the output its steps start (the moment it was asked for), or
// -1 when it failed.
using Opening = std::function<qsizetype(test::DictationApp&)>;

// The longest main-thread step of one first opening, cold: a fresh process with a fresh
// scratch home (no font cache of ours; the system's file cache as it is). The app is launched
// with the event-loop probe and `arguments`, signed in, or on a first run with no saved session
// (`firstRun`); 3 s later `before` runs (if any), then `open`; the steps from the opening's
// start until 3 s after count. -1 with the reason in `why` when the app did not come up or a
// step failed.
qint64 coldOpeningStall(bool firstRun, const QStringList& arguments, const AppStep& before,
                        const Opening& open, QString* why) {
    test::DictationApp app;
    if (!app.prepare(why)) {
        return -1;
    }
    if (firstRun) {
        // Nobody signed in, the walkthrough never begun: the launch asks for the sign-in
        // window itself.
        if (!KeychainSessionStorage("com.halvoro.Halvoro.auth", "session").clear()) {
            *why = "the saved session could not be removed";
            return -1;
        }
        UserDefaults defaults(app.preferencesPath());
        AppPreferences::setOnboardingCompletedVersion(0, defaults);
    }
    if (!app.launch(QStringList{"--lag-probe"} + arguments, !firstRun)) {
        *why = "the app did not come up: " + app.output();
        return -1;
    }
    if (!firstRun) {
        test::spin(3s);
    }
    if (before && !before(app)) {
        *why = "the step before the opening failed: " + app.output();
        app.quit();
        return -1;
    }
    const qsizetype from = open(app);
    if (from < 0) {
        *why = "the window did not open: " + app.output();
        app.quit();
        return -1;
    }
    test::spin(3s);
    const QString steps = app.output().mid(from);
    // The opening's steps of 10 ms or more, in order, with the app's stamp of each one's end.
    static const QRegularExpression longStep(
        QStringLiteral("^\\s*(\\d+\\.\\d{3}) event loop stall: (\\d{2,}) ms"),
        QRegularExpression::MultilineOption);
    QString listed;
    for (const QRegularExpressionMatch& step : longStep.globalMatch(steps)) {
        listed += QStringLiteral(" %1 ms at %2;").arg(step.captured(2), step.captured(1));
    }
    std::fprintf(stderr, "opening's steps of 10 ms or more:%s\n", listed.toUtf8().constData());
    const qint64 stall = longestStallIn(steps);
    app.quit();
    return stall;
}

// Runs `opening` cold `state.iterations()` times and reports the median of the longest
// main-thread step with its spread, and the load around the runs.
void reportColdOpenings(benchmark::State& state, const char* label,
                        const std::function<qint64(QString*)>& opening) {
    if (!desktopOrSkip(state)) {
        return;
    }
    std::vector<double> stalls;
    double lowestLoad = 1e9;
    double highestLoad = 0;
    for (auto _ : state) {
        const double loadBefore = loadNow();
        QString why;
        const qint64 stall = opening(&why);
        const double loadAfter = loadNow();
        if (stall < 0) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        std::fprintf(stderr, "%s: longest step %lld ms (load %.2f before, %.2f after)\n", label,
                     static_cast<long long>(stall), loadBefore, loadAfter);
        stalls.push_back(static_cast<double>(stall));
        lowestLoad = std::min({lowestLoad, loadBefore, loadAfter});
        highestLoad = std::max({highestLoad, loadBefore, loadAfter});
    }
    bench::reportSpread(state, "longest_step", stalls);
    state.counters["load_lowest"] = lowestLoad;
    state.counters["load_highest"] = highestLoad;
}

// Clicks the tray menu's entry `label`: the opening starts at the click.
Opening menuEntry(const QString& label) {
    return [label](test::DictationApp& app) -> qsizetype {
        const qsizetype from = app.output().size();
        return app.clickMenuEntry(label) ? from : -1;
    };
}

// The main window's client area on the root window, by the app's window of that title.
QPoint mainWindowOrigin(const test::DictationApp& app) {
    QProcess tool;
    tool.start("xdotool", {"search", "--all", "--pid", QString::number(app.processId()), "--name",
                           "^Halvoro$"});
    tool.waitForFinished(5000);
    const QString id =
        QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
    Display* display = XOpenDisplay(nullptr);
    if (id.isEmpty() || display == nullptr) {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return {-1, -1};
    }
    int x = -1;
    int y = -1;
    Window child = 0;
    if (!XTranslateCoordinates(display, static_cast<Window>(id.toULong()),
                               DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        x = y = -1;
    }
    XCloseDisplay(display);
    return {x, y};
}

// Presses the main window's sidebar row `name` with the pointer (XTest), where the app says it
// drew it (launched with "--trace-sidebar"): the opening starts at the press, and has happened
// once the row is the selected one.
Opening sidebarRow(const QString& name) {
    return [name](test::DictationApp& app) -> qsizetype {
        const QRegularExpression line(QStringLiteral("sidebar row: (\\d+) (\\d+) (\\d+) (\\d+) ") +
                                      QRegularExpression::escape(name) + '\n');
        const QRegularExpressionMatch row = line.match(app.output());
        const QPoint origin = mainWindowOrigin(app);
        if (!row.hasMatch() || origin.x() < 0) {
            return -1;
        }
        const QPoint centre =
            origin + QPoint(row.captured(1).toInt() + row.captured(3).toInt() / 2,
                            row.captured(2).toInt() + row.captured(4).toInt() / 2);
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return -1;
        }
        XTestFakeMotionEvent(display, -1, centre.x(), centre.y(), CurrentTime);
        XFlush(display);
        test::spin(300ms);  // the hover's repaint apart from the press
        const qsizetype from = app.output().size();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        XCloseDisplay(display);
        return app.awaitOutput("sidebar selected: " + name, from, 10s) ? from : -1;
    };
}

// The longest main-thread step while Voice & Language opens for the first time in the running
// app on the desktop's X server, each in a cold launch: by the tray's "Settings…" with the main
// window never opened (0), and by pressing its sidebar row with the main window open on Home for
// 2 s before (1). Median and spread over the launches. Goal: under 50 ms on both, the first
// within 1.5 times the second.
void BM_VoiceLanguageFirstOpening(benchmark::State& state) {
    const bool byRow = state.range(0) == 1;
    reportColdOpenings(state,
                       byRow ? "Voice & Language by its row" : "Voice & Language by Settings…",
                       [byRow](QString* why) {
                           if (!byRow) {
                               return coldOpeningStall(false, {}, {}, menuEntry("Settings…"), why);
                           }
                           const AppStep mainWindowFirst = [](test::DictationApp& app) {
                               const bool opened = app.clickMenuEntry("Open Halvoro");
                               test::spin(2s);
                               return opened;
                           };
                           return coldOpeningStall(false, {"--trace-sidebar"}, mainWindowFirst,
                                                   sidebarRow("Voice & Language"), why);
                       });
}
BENCHMARK(BM_VoiceLanguageFirstOpening)
    ->ArgName("by_sidebar_row")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The longest main-thread step while a window of ours opens for the first time, each in a cold
// launch: the main window by the tray's "Open Halvoro" (0), the walkthrough (1), the sign-in
// window that a first run with no saved session opens by itself (2, from the app's request for
// it). Median and spread over the launches. Goal: under 50 ms.
void BM_FirstOpening(benchmark::State& state) {
    const int route = static_cast<int>(state.range(0));
    static const char* const labels[] = {"main window", "walkthrough", "sign-in window"};
    reportColdOpenings(state, labels[route], [route](QString* why) {
        if (route == 0) {
            return coldOpeningStall(false, {}, {}, menuEntry("Open Halvoro"), why);
        }
        if (route == 1) {
            return coldOpeningStall(
                false, {}, [](test::DictationApp& app) { return app.closePermissionsAlone(); },
                [](test::DictationApp& app) -> qsizetype {
                    const qsizetype from = app.output().size();
                    return app.openWalkthrough(0).isEmpty() ? -1 : from;
                },
                why);
        }
        return coldOpeningStall(
            true, {}, {},
            [](test::DictationApp& app) -> qsizetype {
                const QString request = QStringLiteral("onboarding: first run, signed out");
                if (!app.awaitOutput(request, 0, 20s) ||
                    !test::waitUntil(
                        [] { return !test::DictationDesktop::windowNamed("^Halvoro$").isEmpty(); },
                        10s)) {
                    return -1;
                }
                return app.output().indexOf(request);
            },
            why);
    });
}
BENCHMARK(BM_FirstOpening)
    ->ArgName("main_walkthrough_signin")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the main thread's stalls were from a press until a while after it.
struct PressStalls {
    qint64 longest = 0;
    qint64 longestAfterMs = 0;
    // The longest stall less the time the main thread spent waiting for a CPU around it.
    double longestLessWait = 0;
};

// Reads the app's stall lines from the press at `press` (the output from `from` on) until
// `window` after it, every 50 ms, calling `onSlice` with the output each time; prints each stall
// of 10 ms or more with the main thread's CPU time and CPU wait around it, and then, per second,
// the threads that woke.
PressStalls watchPress(test::DictationApp& app, qsizetype from, qint64 press,
                       std::chrono::milliseconds window, const char* label,
                       const std::function<void(const QString&)>& onSlice) {
    static const QRegularExpression stallLine(QStringLiteral("event loop stall: (\\d+) ms"));
    PressStalls stalls;
    qsizetype seen = from;
    // Each stall line is dated by when it is read, within 50 ms. A stall ends in the 50 ms read
    // last and starts there or in the 50 ms before: the CPU wait of both is taken as the stall's.
    MainThreadTimes last = mainThreadTimes(app.processId());
    ThreadTimeline timeline(app.processId());
    double waitedBefore = 0;
    while (nowMs() - press < window.count()) {
        test::spin(50ms);
        timeline.sample((nowMs() - press) / 1000);
        const MainThreadTimes now = mainThreadTimes(app.processId());
        const double waited = now.waitedMs - last.waitedMs;
        const double ran = now.ranMs - last.ranMs;
        last = now;
        const QString out = app.output();
        onSlice(out);
        for (const QRegularExpressionMatch& match : stallLine.globalMatch(out.mid(seen))) {
            const qint64 ms = match.captured(1).toLongLong();
            if (ms >= 10) {
                std::fprintf(stderr,
                             "%s: %lld ms stall read %lld ms after the press (main thread ran "
                             "%.1f ms, waited for a CPU %.1f ms)\n",
                             label, static_cast<long long>(ms),
                             static_cast<long long>(nowMs() - press), ran, waited + waitedBefore);
            }
            if (ms > stalls.longest) {
                stalls.longest = ms;
                stalls.longestAfterMs = nowMs() - press;
            }
            stalls.longestLessWait =
                std::max(stalls.longestLessWait,
                         std::max(0.0, static_cast<double>(ms) - waited - waitedBefore));
        }
        seen = out.size();
        waitedBefore = waited;
    }
    timeline.print(label);
    return stalls;
}

// The longest main-thread stall from a key press until 30 s after it, with the sound server
// stopped all that time, beside a normal press (its dictation, then idle) over the same 30 s in
// the same app, so the desktop's own delays reach both alike; the first press after launch
// apart, to its text. Also when, after the stopped press, the longest stall came, and for both
// the longest stall less the time the main thread spent waiting for a CPU around it (other
// processes' load, not work of ours). Goal: the stopped press costs no more than the normal one.
void BM_SoundServerStoppedPress(benchmark::State& state) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    qint64 first = 0;
    PressStalls normal;
    PressStalls stopped;
    for (auto _ : state) {
        test::DictationApp app;
        if (!bench::launchHelloWorld(app, *desktop, &why)) {
            state.SkipWithError(("the app did not come up: " + why).toStdString().c_str());
            return;
        }
        desktop->target().clear();
        test::spin(1s);
        qsizetype from = app.output().size();
        test::DictationDesktop::hold("Super_R", 500ms);
        const bool firstEnded = test::waitUntil(
            [&] { return chainEnd().match(app.output().mid(from)).hasMatch(); }, 60s);
        test::spin(1s);
        const qint64 a = firstEnded ? longestStallIn(app.output().mid(from)) : -1;

        desktop->target().clear();
        test::spin(1s);
        from = app.output().size();
        qint64 press = nowMs();
        test::DictationDesktop::keyDown("Super_R");
        bool released = false;
        bool ended = false;
        const PressStalls b =
            watchPress(app, from, press, 30s, "normal press", [&](const QString& out) {
                if (!released && nowMs() - press >= 500) {
                    released = true;
                    test::DictationDesktop::keyUp("Super_R");
                }
                ended = ended || chainEnd().match(out.mid(from)).hasMatch();
            });
        if (!released) {
            test::DictationDesktop::keyUp("Super_R");
        }

        bool failed = false;
        PressStalls c;
        {
            const test::Stopped server(desktop->soundServerProcess());
            test::spin(1s);
            from = app.output().size();
            press = nowMs();
            test::DictationDesktop::keyDown("Super_R");
            c = watchPress(app, from, press, 30s, "stopped server", [&](const QString& out) {
                if (!failed && out.indexOf("Audio error: ", from) >= 0) {
                    failed = true;
                    test::DictationDesktop::keyUp("Super_R");
                }
            });
            if (!failed) {
                test::DictationDesktop::keyUp("Super_R");
            }
        }
        test::spin(3s);
        app.quit();
        if (a < 0 || !ended || !failed) {
            state.SkipWithError(
                ("a press did not reach its outcome: " + app.output()).toStdString().c_str());
            return;
        }
        first = std::max(first, a);
        normal.longest = std::max(normal.longest, b.longest);
        normal.longestLessWait = std::max(normal.longestLessWait, b.longestLessWait);
        if (c.longest >= stopped.longest) {
            stopped.longest = c.longest;
            stopped.longestAfterMs = c.longestAfterMs;
        }
        stopped.longestLessWait = std::max(stopped.longestLessWait, c.longestLessWait);
    }
    state.counters["first_press_longest_stall_ms"] = static_cast<double>(first);
    state.counters["normal_press_30s_longest_stall_ms"] = static_cast<double>(normal.longest);
    state.counters["normal_press_30s_longest_stall_less_cpu_wait_ms"] = normal.longestLessWait;
    state.counters["stopped_server_30s_longest_stall_ms"] = static_cast<double>(stopped.longest);
    state.counters["stopped_server_longest_stall_after_ms"] =
        static_cast<double>(stopped.longestAfterMs);
    state.counters["stopped_server_30s_longest_stall_less_cpu_wait_ms"] = stopped.longestLessWait;
}
BENCHMARK(BM_SoundServerStoppedPress)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Idle memory of the app in the tray, signed in with every permission granted, beside the
// bare Qt tray program on the same desktop: first with no window ever opened, then after
// the main window was opened and closed. Goal: tray-only, at or under the build before the
// language-name fonts were loaded at launch (measured here: RSS 46.1 MiB, PSS 22.0 MiB),
// towards 1.5 times the bare tray's.
void BM_IdleMemoryTrayOnly(benchmark::State& state) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    // As on a user's desktop, every permission the app asks for is granted: the private
    // desktop starts with accessibility off, and the launch would show the permissions.
    if (AccessibilityBusStatus::enable() != AccessibilityBusStatus::Change::done) {
        state.SkipWithError("accessibility could not be turned on");
        return;
    }
    for (auto _ : state) {
        test::DictationApp app;
        // A start after the first: the very first one also writes what later ones reuse.
        if (!app.prepare(&why) || !app.launch() || !app.quit() || !app.launch()) {
            state.SkipWithError(("the app did not come up: " + why).toStdString().c_str());
            return;
        }
        bench::IdleTrayMeasure measure(app.processId());
        if (!measure.startBareTray(&why)) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        measure.settleAndSample("tray_only");
        if (!app.clickMenuEntry("Open Halvoro") || !measure.closeMainWindow()) {
            state.SkipWithError("the main window did not open and close");
            return;
        }
        measure.settleAndSample("after_main_window");
        app.quit();
        measure.report(state);
    }
}
BENCHMARK(BM_IdleMemoryTrayOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    return halvoro::bench::runDesktopBenchmarks(argc, argv);
}
