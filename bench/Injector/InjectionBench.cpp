// Time to put 100 ASCII characters into a text field of another application, typed with
// the standard spacing and pasted, through the real strategies on a private X server.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <stop_token>

#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/KeystrokeInjector.h"

namespace halvoro {
namespace {

test::InjectionDesktop* desktop = nullptr;

const QString kText = QString(100, QLatin1Char('x'));

void run(benchmark::State& state, std::size_t strategyIndex) {
    if (!desktop) {
        state.SkipWithError("no desktop");
        return;
    }
    const auto strategies = ChainOrchestrator::defaultStrategies();
    for (auto _ : state) {
        state.PauseTiming();
        desktop->focusTarget();
        desktop->clearField();
        state.ResumeTiming();
        strategies[strategyIndex]->inject(kText, std::stop_token{});
        benchmark::DoNotOptimize(desktop->waitForField(kText));
    }
}

void BM_Type100Ascii(benchmark::State& state) {
    run(state, 0);
}
void BM_Paste100Ascii(benchmark::State& state) {
    run(state, 1);
}
BENCHMARK(BM_Type100Ascii)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Paste100Ascii)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString why;
    auto started = halvoro::test::InjectionDesktop::start(&why);
    halvoro::desktop = started.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
