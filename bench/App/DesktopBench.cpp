#include "DesktopBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <memory>

namespace halvoro::bench {

namespace {

std::unique_ptr<test::DictationDesktop> sharedDesktop;
QString sharedDesktopWhy;

}  // namespace

qint64 nowMs() {
    return QDeadlineTimer::current().deadline();
}

test::DictationDesktop* desktopOnce(QString* why) {
    static const bool started = [] {
        sharedDesktop = test::DictationDesktop::start(&sharedDesktopWhy);
        return true;
    }();
    (void)started;
    *why = sharedDesktopWhy;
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
    sharedDesktop.reset();
    return 0;
}

}  // namespace halvoro::bench
