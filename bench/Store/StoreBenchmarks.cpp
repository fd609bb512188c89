/*
 * Benchmarks dictation-log queries on an in-memory store at 1,000, 10,000 and 100,000 rows. It
 * also times counting an empty corrections table and snapping a generated text against dictionary
 * entries. seededStore builds and caches one store per row count, so each size is seeded once
 * however many benchmarks use it. Query benchmarks go through runQuery, which blocks on each
 * query's wait() and stops with an error on the first failed result. The corrections count instead
 * delivers its answer through the event loop, so it spins until the callback runs. main creates
 * the QCoreApplication needed for that loop first.
 */
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <QCoreApplication>
#include <QObject>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>

#include "EventLoopSpin.h"
#include "Store/DictionarySnapper.h"
#include "Store/LocalStore.h"
#include "Store/RecordMapping.h"

using namespace halvoro;

namespace {

// Fixed "now", so the 7-day and 30-day cutoffs select the same rows in every run.
constexpr std::int64_t kNow = 1'700'000'000;

// An in-memory store with `rows` log rows spread over 90 days, 12 apps and 6 languages, made
// once per size.
std::shared_ptr<LocalStore> seededStore(int rows) {
    // Keyed by row count and only ever added to, so each size's store lives until the process
    // exits.
    static std::map<int, std::shared_ptr<LocalStore>> stores;
    // operator[] inserts an empty pointer for a new size, which the check below fills.
    auto& store = stores[rows];
    if (!store) {
        store = [rows] {
            auto opened = LocalStore::inMemory();
            if (!opened) {
                std::abort();
            }
            auto s = *opened;
            auto seeded = s->dbQueue
                              ->write([rows](SQLite::Database& db) {
                                  // Each row draws a fixed number of values from the same seed.
                                  // The first 1,000 rows of the larger stores therefore match the
                                  // 1,000-row store.
                                  std::mt19937 random(7);
                                  SQLite::Statement insert(
                                      db, RecordMapping::insertStatement<DictationLogEntry>());
                                  for (int i = 0; i < rows; ++i) {
                                      DictationLogEntry entry;
                                      entry.id = QStringLiteral("row-%1").arg(i);
                                      // createdAt falls anywhere in the 7,776,000 seconds (90
                                      // days) before kNow, in random order rather than by row
                                      // index.
                                      entry.createdAt =
                                          kNow - static_cast<std::int64_t>(random() % 7'776'000);
                                      entry.appBundleID =
                                          QStringLiteral("com.example.app%1").arg(random() % 12);
                                      // Six language codes, "l0" through "l5".
                                      entry.language = QStringLiteral("l%1").arg(random() % 6);
                                      entry.cleanedText =
                                          QStringLiteral("some dictated words here");
                                      // About nine rows in ten succeed. Durations stay below
                                      // 20,000 ms, and billable words range from 0 to 79.
                                      entry.success = random() % 10 != 0;
                                      entry.durationMs = random() % 20'000;
                                      entry.billableWords = random() % 80;
                                      RecordMapping::Table<DictationLogEntry>::bind(insert, entry);
                                      insert.exec();
                                      insert.reset();
                                  }
                              })
                              .wait();
            // wait() blocks until the write has run. A failed seed aborts rather than timing
            // queries over a partial table.
            if (!seeded) {
                std::abort();
            }
            return s;
        }();
    }
    return store;
}

// Runs one query per iteration against the store for state.range(0) rows, blocking on wait(). The
// first failed result marks the benchmark as errored and ends the loop.
template <typename Call>
void runQuery(benchmark::State& state, Call makeCall) {
    const auto store = seededStore(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = makeCall(*store).wait();
        if (!result) {
            state.SkipWithError("query failed");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_TotalBillableWords(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.totalBillableWords(); });
}
void BM_BillableWordsSince(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) {
        // The cutoff is 7 × 86,400 = 604,800 seconds before kNow, which with uniform dates selects
        // about 7/90 of the rows.
        return s.dictationLog.billableWordsSince(kNow - 7 * 86'400);
    });
}
void BM_TotalDurationMs(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.totalDurationMs(); });
}
void BM_SuccessRate(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.successRate(); });
}
void BM_TopApps(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.topApps(5); });
}
void BM_LanguageCounts(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.languageCounts(); });
}
void BM_ActiveDays(benchmark::State& state) {
    runQuery(state,
             [](const LocalStore& s) { return s.dictationLog.activeDays(kNow - 30 * 86'400); });
}
void BM_Summary(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.summary(kNow - 30 * 86'400); });
}
void BM_DistinctApps(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.distinctApps(); });
}
void BM_DistinctLanguages(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) { return s.dictationLog.distinctLanguages(); });
}
void BM_Entries(benchmark::State& state) {
    runQuery(state, [](const LocalStore& s) {
        return s.dictationLog.entries(QStringLiteral("com.example.app3"), std::nullopt,
                                      kNow - 30 * 86'400, std::nullopt, 200);
    });
}

// The corrections table stays empty; counting it, as the dashboard does from the main thread
// (the answer posted back to it), must not cost more as the log grows.
void BM_CountEmptyCorrections(benchmark::State& state) {
    // `context` is the receiver passed to then() and outlives the whole loop. `counted` is only
    // set inside the callback, so spinUntil runs the event loop until the answer arrives.
    const auto store = seededStore(static_cast<int>(state.range(0)));
    QObject context;
    for (auto _ : state) {
        // Reset every iteration so the spin waits for this count's answer.
        std::optional<DbResult<std::int64_t>> counted;
        store->corrections.count().then(&context,
                                        [&](DbResult<std::int64_t> result) { counted = result; });
        bench::spinUntil([&] { return counted.has_value(); });
        // Fails on either an error result or a nonzero count, since nothing ever writes to the
        // corrections table.
        if (!*counted || **counted != 0) {
            state.SkipWithError("count failed");
            break;
        }
    }
}

QString word(std::mt19937& random) {
    static const char* const letters = "abcdefghijklmnopqrstuvwxyz";
    QString w;
    // Length is 3 plus 0 to 6, so words are 3 to 9 lowercase ASCII letters.
    const int length = 3 + static_cast<int>(random() % 7);
    for (int i = 0; i < length; ++i) {
        w.append(QChar::fromLatin1(letters[random() % 26]));
    }
    return w;
}

// 1,000 words of text against 1,000 entries (mostly single words, some phrases and
// non-ASCII ones), with about one word in twenty a dictionary phrase.
void BM_Snap1000WordsWith1000Entries(benchmark::State& state) {
    std::mt19937 random(11);
    std::vector<DictionaryEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        DictionaryEntry entry;
        entry.id = QString::number(i);
        entry.phrase = word(random);
        // Every tenth entry is a two-word phrase and every 25th ends in ü. Entry 0 and entry 50
        // are both.
        if (i % 10 == 0) {
            entry.phrase += QStringLiteral(" ") + word(random);
        }
        if (i % 25 == 0) {
            entry.phrase += QStringLiteral("ü");
        }
        // The canonical form is the uppercased phrase, so each entry's replacement differs from
        // its phrase.
        entry.canonical = entry.phrase.toUpper();
        entries.push_back(entry);
    }
    QString text;
    for (int i = 0; i < 1000; ++i) {
        // On average one word in twenty is an existing phrase picked at random. The rest are
        // random words, which can also match an entry by chance.
        text += (random() % 20 == 0 ? entries[random() % entries.size()].phrase : word(random));
        // Every twelfth word ends a sentence with ". ".
        text += (i % 12 == 11) ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DictionarySnapper::snap(text, entries));
    }
}

}  // namespace

void logSizes(benchmark::internal::Benchmark* bench) {
    // Gives each query benchmark the same three log sizes, reported in milliseconds of wall-clock
    // time.
    bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_TotalBillableWords)->Apply(logSizes);
BENCHMARK(BM_BillableWordsSince)->Apply(logSizes);
BENCHMARK(BM_TotalDurationMs)->Apply(logSizes);
BENCHMARK(BM_SuccessRate)->Apply(logSizes);
BENCHMARK(BM_TopApps)->Apply(logSizes);
BENCHMARK(BM_LanguageCounts)->Apply(logSizes);
BENCHMARK(BM_ActiveDays)->Apply(logSizes);
BENCHMARK(BM_Summary)->Apply(logSizes);
BENCHMARK(BM_DistinctApps)->Apply(logSizes);
BENCHMARK(BM_DistinctLanguages)->Apply(logSizes);
BENCHMARK(BM_Entries)->Apply(logSizes);
// Reported in microseconds over the same three sizes, so any growth with log size shows up
// directly.
BENCHMARK(BM_CountEmptyCorrections)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_Snap1000WordsWith1000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

// The application object must exist before the corrections benchmark spins its event loop.
// Unrecognised flags exit with status 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
