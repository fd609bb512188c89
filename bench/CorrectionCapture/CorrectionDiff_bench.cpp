/*
 * Times CorrectionDiff::compute on two 2,000-character texts that differ only in letter case of
 * every tenth word; the fixed seed 7 makes every run diff the same pair.
 */
#include <benchmark/benchmark.h>

#include <QString>
#include <random>

#include "CorrectionCapture/CorrectionDiff.h"

namespace {

// About 2,000 characters of words, and a copy with every tenth word changed.
std::pair<QString, QString> texts() {
    std::mt19937 rng(7);
    const char* words[] = {"meeting", "tomorrow", "send",    "the",    "report", "to",    "Anna",
                           "please",  "check",    "numbers", "before", "noon",   "thanks"};
    QString a;
    QString b;
    // toUpper keeps these ASCII words the same length, so a and b grow in step and left(2000) cuts
    // both at the same word.
    for (int i = 0; a.size() < 2000; ++i) {
        const QString w = QString::fromLatin1(words[rng() % 13]);
        a += w + ' ';
        b += (i % 10 == 0 ? w.toUpper() : w) + ' ';
    }
    return {a.left(2000), b.left(2000)};
}

void BM_CorrectionDiff2000Chars(benchmark::State& state) {
    const auto [a, b] = texts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(halvoro::CorrectionDiff::compute(a, b));
    }
}
BENCHMARK(BM_CorrectionDiff2000Chars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
