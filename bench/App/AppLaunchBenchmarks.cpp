// The launch as the user's desktop runs it (real keyring, tray, store and probes):
// how long the launch sequence holds the main thread, the longest the main thread is
// held until the first sign-in report, and how long that report takes. Run it in a
// private session, e.g.
//   HOME=$(mktemp -d) xvfb-run -a dbus-run-session -- build/release/bench/App/app_launch_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "App/AppDelegate.h"
#include "App/AppMain.h"
#include "App/Relauncher.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "Platform/XlibThreads.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/Log.h"

namespace {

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

void BM_LaunchUntilFirstReport(benchmark::State& state) {
    QTemporaryDir socketDir;
    halvoro::SingleInstanceURLRelay relay(socketDir.path() + "/instance");
    relay.listen();
    halvoro::Relauncher relauncher(relay);
    const halvoro::AppEnvironment environment = halvoro::AppEnvironment::buildTime();
    for (auto _ : state) {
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
        state.SetIterationTime(static_cast<double>(reportNs) / 1e9);
        state.counters["launch_ms"] = static_cast<double>(launchNs) / 1e6;
        state.counters["longest_stall_ms"] = static_cast<double>(longestStall) / 1e6;
        state.counters["first_report_ms"] = static_cast<double>(reportNs) / 1e6;
        state.counters["reported"] = gReported ? 1 : 0;
    }
}
BENCHMARK(BM_LaunchUntilFirstReport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As the app does: before any other thread or Xlib call, so the key monitor's and the
    // probes' own X connections can start on their threads.
    halvoro::XlibThreads::prepare();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Halvoro");
    QApplication::setQuitOnLastWindowClosed(false);
    halvoro::UiKit::install(application);
    gPrevious = qInstallMessageHandler(watchForReport);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
