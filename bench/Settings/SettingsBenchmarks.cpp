/*
 * Benchmarks the settings history and dictionary models against an in-memory store: reloading
 * 10,000 seeded log rows, searching per keystroke, exporting TSV and importing a 2,000-line
 * dictionary. The history benchmarks share one store, seeded once from a helper thread.
 * Asynchronous work is started inside the Qt event loop, and the main thread spins until a
 * completion flag is set. Meanwhile a zero-interval timer tracks the longest gap between loop
 * turns and reports it as the longest_stall_ms counter. main creates the QCoreApplication before
 * any benchmark runs, because the timers and the event-loop spinning rely on it.
 */
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

#include "EventLoopSpin.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Store/LocalStore.h"
#include "Store/RecordMapping.h"

using namespace halvoro;
using bench::spinUntil;

namespace {

// Fixed clock value used both for the seeded createdAt values and as every model's clock. The
// rows' ages relative to "now" are therefore the same in every run.
constexpr std::int64_t kNow = 1'700'000'000;

// A dictated text of exactly 200 UTF-16 units; one row in five has accented and CJK text.
QString dictatedText(std::mt19937& random, int row) {
    static const QStringList words{"meeting", "tomorrow", "please", "send", "the",
                                   "report",  "budget",   "review", "team", "notes"};
    static const QStringList other{QString::fromUtf8("café"), QString::fromUtf8("naïve"),
                                   QString::fromUtf8("会議"), QString::fromUtf8("Größe")};
    QString text;
    // Appends whole words until the text reaches at least 200 units, then truncates, so the last
    // word may be cut. For example, at 196 units adding "budget " gives 203, and left(200) drops
    // the last three units.
    while (text.size() < 200) {
        // Only rows whose index is a multiple of 5 draw from the accented and CJK list, with a
        // one-in-four chance per word. The order of random() calls matters: changing it changes
        // every later row's text for the same seed.
        text += (row % 5 == 0 && random() % 4 == 0) ? other[random() % other.size()]
                                                    : words[random() % words.size()];
        text += u' ';
    }
    return text.left(200);
}

std::shared_ptr<LocalStore> seededStore() {
    // Built on the first call through function-local static initialisation, then returned to every
    // later caller.
    static std::shared_ptr<LocalStore> store = [] {
        auto opened = LocalStore::inMemory();
        if (!opened) {
            std::abort();
        }
        auto s = *opened;
        // Seeded from a helper thread: the main thread never waits on the database.
        DbResult<void> seeded;
        // Capturing `s` and `seeded` by reference works because join() waits for the thread before
        // either goes out of scope.
        std::thread([&] {
            seeded = s->dbQueue
                         ->write([](SQLite::Database& db) {
                             // Fixed seed 7 makes the seeded rows identical from run to run.
                             std::mt19937 random(7);
                             // One prepared insert is bound, executed and reset for each row, all
                             // inside a single write call.
                             SQLite::Statement insert(
                                 db, RecordMapping::insertStatement<DictationLogEntry>());
                             for (int i = 0; i < 10'000; ++i) {
                                 DictationLogEntry entry;
                                 entry.id = QStringLiteral("row-%1").arg(i);
                                 // Rows are 600 seconds apart counting back from kNow, so row
                                 // 9,999 is 5,999,400 seconds old.
                                 entry.createdAt = kNow - i * 600;
                                 entry.appBundleID =
                                     QStringLiteral("org.example.App%1").arg(random() % 12);
                                 entry.language = QStringLiteral("en");
                                 entry.cleanedText = dictatedText(random, i);
                                 entry.success = random() % 10 != 0;
                                 entry.billableWords = 30;
                                 RecordMapping::Table<DictationLogEntry>::bind(insert, entry);
                                 insert.exec();
                                 insert.reset();
                             }
                         })
                         .wait();
        }).join();
        // A failed seed aborts, rather than timing history work over a partial table.
        if (!seeded) {
            std::abort();
        }
        return s;
    }();
    return store;
}

// Runs `start` inside the event loop and spins until `finished`; reports the longest time
// the main thread went without returning to the loop (a zero-interval timer's largest gap).
double runMeasuringStalls(const std::function<void()>& start,
                          const std::function<bool()>& finished) {
    QTimer heartbeat;
    // With a zero interval the timer fires on each pass of the event loop. A long gap between its
    // timeouts is therefore time the main thread spent away from the loop.
    heartbeat.setInterval(0);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    heartbeat.start();
    // Posting `start` as a zero-delay single shot runs it inside the loop, so its own synchronous
    // work counts as a stall too.
    QTimer::singleShot(0, start);
    spinUntil(finished);
    const qint64 now = clock.nsecsElapsed();
    // Closes the last interval. Without this, a stall that ends in the final callback before
    // `finished` turns true would be missed.
    longest = std::max(longest, now - last);
    // Converts nanoseconds to milliseconds: 2,500,000 ns reports 2.5.
    return static_cast<double>(longest) / 1e6;
}

// Builds a history model over the shared store, then spins the event loop until its first reload
// calls back, so the returned model already holds the loaded rows.
std::unique_ptr<HistoryModel> loadedHistory(UserDefaults& defaults) {
    auto model = std::make_unique<HistoryModel>(
        seededStore()->dictationLog, defaults, [] { return kNow; }, 10'000);
    bool done = false;
    model->reload([&] { done = true; });
    spinUntil([&] { return done; });
    return model;
}

// Times each full reload in wall-clock time and keeps the worst main-thread stall over all
// iterations. The row check after the loop marks the run as errored if the last reload did not
// yield 10,000 rows.
void BM_HistoryReload10000(benchmark::State& state) {
    UserDefaults defaults;
    HistoryModel model(
        seededStore()->dictationLog, defaults, [] { return kNow; }, 10'000);
    double longest = 0;
    for (auto _ : state) {
        // Reset every iteration so the spin waits for this reload's callback, not an earlier one.
        bool done = false;
        longest = std::max(longest, runMeasuringStalls([&] { model.reload([&] { done = true; }); },
                                                       [&] { return done; }));
    }
    if (model.rows().size() != 10'000) {
        state.SkipWithError("not every row was loaded");
    }
    state.counters["longest_stall_ms"] = longest;
}

// One keystroke of typing "budget review" (and its deletion) over the loaded rows.
void BM_HistoryApplySearchPerKeystroke(benchmark::State& state) {
    UserDefaults defaults;
    auto model = loadedHistory(defaults);
    const QString typed = QStringLiteral("budget review");
    std::size_t step = 0;
    for (auto _ : state) {
        // Cycles through prefix lengths 0 to 13 of the 13-character query. Step 0 gives "", step 5
        // gives "budge", and step 14 wraps back to "", which clears the search.
        const std::size_t length = step % (typed.size() + 1);
        model->setSearchText(typed.left(static_cast<qsizetype>(length)));
        model->applySearch();
        // Reading the row count uses the search result, so it is not optimised away.
        benchmark::DoNotOptimize(model->rows().size());
        ++step;
    }
}

void BM_HistoryExportTSV(benchmark::State& state) {
    UserDefaults defaults;
    auto model = loadedHistory(defaults);
    for (auto _ : state) {
        // Exports every row that loadedHistory loaded, once per iteration.
        benchmark::DoNotOptimize(model->exportTSV());
    }
}

// A 2,000-line import into an empty dictionary: each iteration starts from a new store and
// model, and leaves nothing behind for the next one.
void BM_DictionaryImport2000(benchmark::State& state) {
    QString text;
    for (int i = 0; i < 2'000; ++i) {
        text += QStringLiteral("phrase number %1\tCanonical %1\n").arg(i);
    }
    UserDefaults defaults;
    double longest = 0;
    for (auto _ : state) {
        // Store and model construction are excluded from timing. A fresh in-memory store each
        // iteration starts the import from an empty dictionary.
        state.PauseTiming();
        auto store = *LocalStore::inMemory();
        SettingsModel model(store->dictionary, store->corrections, defaults, makeUuidString,
                            [] { return kNow; }, {});
        state.ResumeTiming();
        std::optional<std::pair<int, int>> counts;
        longest = std::max(
            longest,
            runMeasuringStalls(
                [&] { model.importDictionary(text, [&](auto result) { counts = result; }); },
                [&] { return counts.has_value(); }));
        // counts->first must equal the 2,000 lines imported; any shortfall marks the run as
        // errored instead of reporting its time.
        if (!counts || counts->first != 2'000) {
            state.SkipWithError("the import did not save every line");
        }
    }
    state.counters["longest_stall_ms"] = longest;
}

}  // namespace

// UseRealTime reports wall-clock time, which includes the spinning wait for completion callbacks.
BENCHMARK(BM_HistoryReload10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HistoryApplySearchPerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryExportTSV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryImport2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The application object must exist before benchmarks start timers or spin the loop. Unrecognised
// flags make the run exit with status 1 before any benchmark starts.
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
