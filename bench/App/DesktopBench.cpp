/*
 * Shared helpers for the desktop benchmark programs. desktopOrSkip starts one end-to-end desktop
 * per process, and runDesktopBenchmarks ends it after all benchmarks. stampOf turns the app's
 * "seconds.millis" line prefixes into milliseconds, and launchHelloWorld scripts the peers and
 * launches the app on that desktop.
 */
#include "DesktopBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <memory>

namespace halvoro::bench {

namespace {

// Set by the first desktopOrSkip call only; if it stays null the start failed, sharedDesktopWhy
// keeps the reason, and every later benchmark skips with it.
std::unique_ptr<test::DictationDesktop> sharedDesktop;
QString sharedDesktopWhy;

// The stamp of the line that holds position `at` of `log`.
qint64 stampOfLineAt(const QString& log, qsizetype at) {
    if (at < 0) {
        return -1;
    }
    // With no newline before `at`, lastIndexOf gives -1, so the line starts at 0; only the line's
    // first 32 characters are searched, e.g. "12.345 answer shown" gives 12*1000+345 = 12345.
    const qsizetype lineStart = log.lastIndexOf('\n', at) + 1;
    static const QRegularExpression stamp(QStringLiteral("^\\s*(\\d+)\\.(\\d{3}) "));
    const auto match = stamp.match(log.mid(lineStart, 32));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1000 + match.captured(2).toLongLong()
                            : -1;
}

}  // namespace

qint64 stampOf(const QString& log, qsizetype from, const QString& text) {
    return stampOfLineAt(log, log.indexOf(text, from));
}

qint64 stampOf(const QString& log, qsizetype from, const QRegularExpression& pattern) {
    const QRegularExpressionMatch found = pattern.match(log, from);
    return stampOfLineAt(log, found.hasMatch() ? found.capturedStart() : -1);
}

qint64 nowMs() {
    return QDeadlineTimer::current().deadline();
}

test::DictationDesktop* desktopOrSkip(benchmark::State& state) {
    static const bool started = [] {
        sharedDesktop = test::DictationDesktop::start(&sharedDesktopWhy);
        return true;
    }();
    (void)started;
    if (!sharedDesktop) {
        state.SkipWithError(sharedDesktopWhy.toStdString().c_str());
    }
    return sharedDesktop.get();
}

bool launchHelloWorld(test::DictationApp& app, test::DictationDesktop& desktop, QString* why) {
    app.asr.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    app.cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token("Hello world.") + test::sse::done("1")));
    if (!app.prepare(why) || !app.launch({"--lag-probe"})) {
        return false;
    }
    desktop.activateTarget();
    return true;
}

int runDesktopBenchmarks(int argc, char** argv) {
    // The keyring library's shared bus connection raises SIGTERM when the private bus goes.
    std::signal(SIGTERM, SIG_IGN);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Reset before `app` leaves scope, so the desktop is torn down while the QCoreApplication
    // still exists.
    sharedDesktop.reset();
    return 0;
}

}  // namespace halvoro::bench
