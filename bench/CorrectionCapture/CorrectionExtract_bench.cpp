#include <benchmark/benchmark.h>

#include <QString>

#include "CorrectionCapture/CorrectionObserver.h"

namespace {

// A field of about `state.range(0)` characters of prose with the typed text in its middle,
// then the same field after the user corrected one word of it. The time per character
// should stay flat as the field grows.
void BM_ExtractFromLongField(benchmark::State& state) {
    const QString typed = QStringLiteral("please send the report to jon before noon");
    const QString corrected = QStringLiteral("please send the report to John before noon");
    QString half;
    while (half.size() < state.range(0) / 2) {
        half += QStringLiteral("The meeting moved to Thursday, send it to jo and Anna. ");
    }
    const QString before = half + typed + half;
    const QString after = half + corrected + half;
    for (auto _ : state) {
        auto event = halvoro::CorrectionObserver::extract(typed, before, after, false);
        if (!event) {
            state.SkipWithError("no correction found");
            break;
        }
        benchmark::DoNotOptimize(event);
    }
    state.SetComplexityN(before.size());
    state.SetItemsProcessed(state.iterations() * before.size());
}
BENCHMARK(BM_ExtractFromLongField)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
