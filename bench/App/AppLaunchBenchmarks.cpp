// The launch as the user's desktop runs it (real keyring, tray, store and probes): how long
// the launch sequence holds the main thread, the longest the main thread is held until half a
// second after the first sign-in report (a window the launch opens is painted by then), and
// how long that report takes. Cold: each launch in a fresh process
// of this program with a fresh scratch home (no font cache of ours; the system's file cache as
// it is), as a user's first launch after login meets it. Warm: launches after the first in one
// process. The cold launch's kit install (before the launch, one step with it: the faces
// written into the empty font cache) is given apart. Run it in a private session, e.g.
//   HOME=$(mktemp -d) xvfb-run -a dbus-run-session -- build/release/bench/App/app_launch_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "App/AppDelegate.h"
#include "App/AppMain.h"
#include "App/Relauncher.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "Platform/XlibThreads.h"
#include "Spread.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/Log.h"

namespace {

constexpr char kOneLaunch[] = "--one-cold-launch";

bool gReported = false;
QtMessageHandler gPrevious = nullptr;

// The first sign-in report shows in the log: a restored session or a first-run opening.
void watchForReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("auth restored session") ||
        text.startsWith(QLatin1String("onboarding: first run")) ||
        text.startsWith(QLatin1String("auth session restore"))) {
        gReported = true;
    }
    if (gPrevious != nullptr && type >= QtWarningMsg) {
        gPrevious(type, context, text);
    }
}

// How long the main thread is watched after the first report.
constexpr qint64 kSettleNs = 500'000'000;

struct LaunchFigures {
    double launchMs = 0;
    // Installing the kit, before the launch: in a cold launch it writes the font cache.
    double kitInstallMs = 0;
    double longestStallMs = 0;
    double firstReportMs = 0;
    bool reported = false;
};

// One launch of the app in this process, until its first sign-in report (30 s at most).
LaunchFigures launchOnce() {
    static QTemporaryDir socketDir;
    static halvoro::SingleInstanceURLRelay relay(socketDir.path() + "/instance");
    static const bool listening = relay.listen();
    (void)listening;
    static halvoro::Relauncher relauncher(relay);
    const halvoro::AppEnvironment environment = halvoro::AppEnvironment::buildTime();
    gReported = false;
    halvoro::AppDelegate app(environment,
                             halvoro::makeSystemDependencies(environment, {}, relauncher));
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticker.start();
    app.finishLaunching();
    const qint64 launchNs = clock.nsecsElapsed();
    longestStall = std::max(longestStall, launchNs);
    lastTick = launchNs;
    while (!gReported && clock.elapsed() < 30'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const qint64 reportNs = clock.nsecsElapsed();
    // What the launch set going finishes after the report too: a window it opened is built,
    // shown and painted, fonts load.
    while (clock.nsecsElapsed() - reportNs < kSettleNs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    LaunchFigures figures;
    figures.launchMs = static_cast<double>(launchNs) / 1e6;
    figures.longestStallMs = static_cast<double>(longestStall) / 1e6;
    figures.firstReportMs = static_cast<double>(reportNs) / 1e6;
    figures.reported = gReported;
    return figures;
}

// This program started anew with a scratch home of its own for one launch: its figures, or
// nullopt with the reason in `why`.
std::optional<LaunchFigures> coldLaunch(QString* why) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {kOneLaunch});
    if (!child.waitForFinished(60'000)) {
        child.kill();
        child.waitForFinished();
        *why = "the cold launch did not end";
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    static const QRegularExpression line(
        QStringLiteral("cold launch: ([\\d.]+) ([\\d.]+) ([\\d.]+) (\\d) ([\\d.]+)"));
    const QRegularExpressionMatch match = line.match(out);
    if (!match.hasMatch()) {
        *why = "the cold launch gave no figures: " + out +
               QString::fromUtf8(child.readAllStandardError());
        return std::nullopt;
    }
    LaunchFigures figures{};
    figures.launchMs = match.captured(1).toDouble();
    figures.longestStallMs = match.captured(2).toDouble();
    figures.firstReportMs = match.captured(3).toDouble();
    figures.reported = match.captured(4) == QLatin1String("1");
    figures.kitInstallMs = match.captured(5).toDouble();
    return figures;
}

void report(benchmark::State& state, const std::vector<LaunchFigures>& runs, double lowestLoad,
            double highestLoad) {
    std::vector<double> launch;
    std::vector<double> stall;
    std::vector<double> firstReport;
    std::vector<double> kitInstall;
    bool reported = true;
    for (const LaunchFigures& run : runs) {
        launch.push_back(run.launchMs);
        stall.push_back(run.longestStallMs);
        firstReport.push_back(run.firstReportMs);
        kitInstall.push_back(run.kitInstallMs);
        reported = reported && run.reported;
    }
    halvoro::bench::reportSpread(state, "launch", launch);
    halvoro::bench::reportSpread(state, "longest_stall", stall);
    halvoro::bench::reportSpread(state, "first_report", firstReport);
    if (kitInstall.front() > 0) {
        halvoro::bench::reportSpread(state, "kit_install", kitInstall);
    }
    state.counters["all_reported"] = reported ? 1 : 0;
    state.counters["load_lowest"] = lowestLoad;
    state.counters["load_highest"] = highestLoad;
}

// Each launch the first of its process, in a home of its own. Median and spread.
void BM_LaunchCold(benchmark::State& state) {
    // A user's desktop has its accessibility bus and registry and its keyring running before
    // the app starts; a private session starts them for the first client that asks, inside
    // that client's launch. One launch, not counted, asks first.
    {
        QString why;
        if (!coldLaunch(&why)) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
    }
    std::vector<LaunchFigures> runs;
    double lowestLoad = 1e9;
    double highestLoad = 0;
    for (auto _ : state) {
        lowestLoad = std::min(lowestLoad, halvoro::bench::loadNow());
        QString why;
        const std::optional<LaunchFigures> run = coldLaunch(&why);
        if (!run) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        const double load = halvoro::bench::loadNow();
        lowestLoad = std::min(lowestLoad, load);
        highestLoad = std::max(highestLoad, load);
        std::fprintf(stderr, "cold launch: longest stall %.1f ms (load %.2f)\n",
                     run->longestStallMs, load);
        state.SetIterationTime(run->firstReportMs / 1e3);
        runs.push_back(*run);
    }
    report(state, runs, lowestLoad, highestLoad);
}
BENCHMARK(BM_LaunchCold)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Launches after a first one in the same process and home: what a relaunch by the app itself
// would meet, with every library and font already loaded. Median and spread.
void BM_LaunchWarm(benchmark::State& state) {
    launchOnce();  // the process's first, cold
    std::vector<LaunchFigures> runs;
    double lowestLoad = 1e9;
    double highestLoad = 0;
    for (auto _ : state) {
        const double load = halvoro::bench::loadNow();
        lowestLoad = std::min(lowestLoad, load);
        highestLoad = std::max(highestLoad, load);
        const LaunchFigures run = launchOnce();
        state.SetIterationTime(run.firstReportMs / 1e3);
        runs.push_back(run);
    }
    report(state, runs, lowestLoad, highestLoad);
}
BENCHMARK(BM_LaunchWarm)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As the app does: before any other thread or Xlib call, so the key monitor's and the
    // probes' own X connections can start on their threads.
    halvoro::XlibThreads::prepare();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Halvoro");
    QApplication::setQuitOnLastWindowClosed(false);
    gPrevious = qInstallMessageHandler(watchForReport);
    if (argc > 1 && std::strcmp(argv[1], kOneLaunch) == 0) {
        // As the app starts: the kit's faces copied into the (empty) font cache of this home.
        QElapsedTimer kit;
        kit.start();
        halvoro::UiKit::install(
            application, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        const double kitMs = static_cast<double>(kit.nsecsElapsed()) / 1e6;
        const LaunchFigures run = launchOnce();
        std::printf("cold launch: %.3f %.3f %.3f %d %.3f\n", run.launchMs, run.longestStallMs,
                    run.firstReportMs, run.reported ? 1 : 0, kitMs);
        std::fflush(stdout);
        // The app's workers are not waited for: the figures are out.
        std::_Exit(0);
    }
    halvoro::UiKit::install(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
