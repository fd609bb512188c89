#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "InjectionDesktop.h"
#include "Platform/XlibThreads.h"

namespace halvoro::bench {

// The program's main: starts the private desktop (Xvfb, the accessibility bus, the target
// applications) and gives it to the benchmarks through `desktop`, null when it did not come
// up, then runs the benchmarks it was given.
inline int runInjectionBenchmarks(int argc, char** argv, test::InjectionDesktop*& desktop) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString why;
    auto started = test::InjectionDesktop::start(&why);
    if (!started) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(why));
    }
    desktop = started.get();
    // As the app does before its X connections on several threads; the desktop's display is
    // only known now, and nothing in this process has used Xlib yet.
    XlibThreads::prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace halvoro::bench
