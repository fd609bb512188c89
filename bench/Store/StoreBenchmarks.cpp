#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <cstdlib>
#include <random>

#include "Store/DictionarySnapper.h"
#include "Store/LocalStore.h"
#include "Store/RecordMapping.h"

using namespace halvoro;

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

// An in-memory store with 10,000 log rows spread over 90 days, 12 apps and 6 languages.
std::shared_ptr<LocalStore> seededStore() {
    static std::shared_ptr<LocalStore> store = [] {
        auto opened = LocalStore::inMemory();
        if (!opened) {
            std::abort();
        }
        auto s = *opened;
        auto seeded =
            s->dbQueue
                ->write([](SQLite::Database& db) {
                    std::mt19937 random(7);
                    SQLite::Statement insert(db,
                                             RecordMapping::insertStatement<DictationLogEntry>());
                    for (int i = 0; i < 10'000; ++i) {
                        DictationLogEntry entry;
                        entry.id = QStringLiteral("row-%1").arg(i);
                        entry.createdAt = kNow - static_cast<std::int64_t>(random() % 7'776'000);
                        entry.appBundleID = QStringLiteral("com.example.app%1").arg(random() % 12);
                        entry.language = QStringLiteral("l%1").arg(random() % 6);
                        entry.cleanedText = QStringLiteral("some dictated words here");
                        entry.success = random() % 10 != 0;
                        entry.durationMs = random() % 20'000;
                        entry.billableWords = random() % 80;
                        RecordMapping::Table<DictationLogEntry>::bind(insert, entry);
                        insert.exec();
                        insert.reset();
                    }
                })
                .wait();
        if (!seeded) {
            std::abort();
        }
        return s;
    }();
    return store;
}

template <typename Call>
void runQuery(benchmark::State& state, Call makeCall) {
    const auto store = seededStore();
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

QString word(std::mt19937& random) {
    static const char* const letters = "abcdefghijklmnopqrstuvwxyz";
    QString w;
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
        if (i % 10 == 0) {
            entry.phrase += QStringLiteral(" ") + word(random);
        }
        if (i % 25 == 0) {
            entry.phrase += QStringLiteral("ü");
        }
        entry.canonical = entry.phrase.toUpper();
        entries.push_back(entry);
    }
    QString text;
    for (int i = 0; i < 1000; ++i) {
        text += (random() % 20 == 0 ? entries[random() % entries.size()].phrase : word(random));
        text += (i % 12 == 11) ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DictionarySnapper::snap(text, entries));
    }
}

}  // namespace

BENCHMARK(BM_TotalBillableWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BillableWordsSince)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TotalDurationMs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SuccessRate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TopApps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LanguageCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ActiveDays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DistinctApps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DistinctLanguages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Entries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Snap1000WordsWith1000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
