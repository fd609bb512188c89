// The content panes' speed goals over logged dictations with text and dictionary terms, each
// at 1,000, 10,000 and 100,000 rows (the history reads at most its page of 10,000): history
// rows shown (< 150 ms), a history search keystroke (< 16 ms), a filter change round trip
// (< 100 ms), a dictionary search keystroke (< 5 ms), a home load (< 50 ms), and the memory
// the panes add once each has been shown over 10,000 dictations and 2,000 terms (< 40 MB),
// measured in a fresh process for each repetition.
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

#include "App/MainWindow/HomeModel.h"
#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HomePaneView.h"
#include "App/Panes/ShortcutsPaneView.h"
#include "EventLoopSpin.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Store/LocalStore.h"
#include "Store/RecordMapping.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;
using bench::spinUntil;

constexpr std::int64_t kPageLimit = 10'000;
constexpr int kDefaultTerms = 2'000;
constexpr int kMemoryDictations = 10'000;
constexpr const char* kMemoryChildVariable = "HALVORO_BENCH_PANE_MEMORY_CHILD";

// A store file with `dictations` log rows two minutes apart and `terms` dictionary terms,
// filled in one write from a helper thread (the main thread never waits on the database),
// then opened anew and kept for the process, as the app opens its log at launch. Nothing
// the fill left behind in the heap serves the reads: a large store's fill would otherwise
// leave resident gaps among its pages that a smaller store's reads have to fault in.
std::shared_ptr<LocalStore> filledStore(int dictations, int terms = kDefaultTerms) {
    static QTemporaryDir folder;
    static std::map<std::pair<int, int>, std::shared_ptr<LocalStore>> stores;
    auto& kept = stores[{dictations, terms}];
    if (kept) {
        return kept;
    }
    const QUrl file =
        QUrl::fromLocalFile(folder.filePath(QString("%1-%2.sqlite").arg(dictations).arg(terms)));
    auto opened = LocalStore::open(file);
    if (!opened) {
        std::abort();
    }
    std::shared_ptr<LocalStore> store = *opened;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    DbResult<void> filled;
    std::thread([&] {
        filled =
            store->dbQueue
                ->write([=](SQLite::Database& db) {
                    const char* apps[] = {"com.apple.Safari", "org.example.Mail",
                                          "org.gnome.TextEditor"};
                    SQLite::Statement insert(db,
                                             RecordMapping::insertStatement<DictationLogEntry>());
                    for (int i = 0; i < dictations; ++i) {
                        DictationLogEntry entry;
                        entry.id = QString("d%1").arg(i);
                        entry.createdAt = now - i * 120;
                        entry.appBundleID = QString::fromLatin1(apps[i % 3]);
                        entry.language = i % 4 == 0 ? "de" : "en";
                        entry.success = i % 9 != 0;
                        entry.durationMs = 15'000;
                        entry.billableWords = 30;
                        entry.rawAsr = QString(
                                           "Dictation number %1 about the quarterly plan "
                                           "and the design review with the team")
                                           .arg(i);
                        entry.cleanedText = entry.rawAsr;
                        RecordMapping::Table<DictationLogEntry>::bind(insert, entry);
                        insert.exec();
                        insert.reset();
                    }
                    SQLite::Statement term(db, RecordMapping::insertStatement<DictionaryEntry>());
                    for (int i = 0; i < terms; ++i) {
                        DictionaryEntry entry;
                        entry.id = QString("t%1").arg(i);
                        entry.phrase = QString("phrase %1").arg(i);
                        entry.canonical = QString("Term%1").arg(i);
                        entry.createdAt = now;
                        entry.updatedAt = now;
                        RecordMapping::Table<DictionaryEntry>::bind(term, entry);
                        term.exec();
                        term.reset();
                    }
                })
                .wait();
    }).join();
    if (!filled) {
        std::abort();
    }
    store.reset();
    malloc_trim(0);
    auto reopened = LocalStore::open(file);
    if (!reopened) {
        std::abort();
    }
    kept = *reopened;
    return kept;
}

UserDefaults& modelDefaults() {
    static UserDefaults defaults;
    AppPreferences::setTranscriptRetention(true, defaults);
    return defaults;
}

std::unique_ptr<HistoryModel> historyModel(int dictations) {
    return std::make_unique<HistoryModel>(
        filledStore(dictations)->dictationLog, modelDefaults(),
        [] { return QDateTime::currentSecsSinceEpoch(); }, kPageLimit);
}

int pageRows(int dictations) {
    return static_cast<int>(std::min<std::int64_t>(dictations, kPageLimit));
}

// Pages the process has touched for the first time so far (or again, after giving them
// back): a page's first touch costs far more than the work on it.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

void BM_HistoryRowsShown(benchmark::State& state) {
    const int dictations = static_cast<int>(state.range(0));
    filledStore(dictations);
    long faults = 0;
    for (auto _ : state) {
        // Each showing starts from a heap that holds no free pages, as the app's does once
        // a closed window has trimmed it. Otherwise the memory the fill of a large store
        // freed serves the rows of later showings, which then cost less than a smaller
        // store's that fault in every page anew.
        state.PauseTiming();
        malloc_trim(0);
        const long faultsBefore = minorFaults();
        state.ResumeTiming();
        auto model = historyModel(dictations);
        HistoryPaneView pane(model.get());
        pane.resize(980, 820);
        pane.show();
        spinUntil([&] { return pane.list()->model()->rowCount() == pageRows(dictations); });
        benchmark::DoNotOptimize(pane.grab());
        faults += minorFaults() - faultsBefore;
    }
    state.counters["page_faults_per_showing"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HistoryRowsShown)->Apply(sizes);

void BM_HistorySearchKeystroke(benchmark::State& state) {
    const int dictations = static_cast<int>(state.range(0));
    auto model = historyModel(dictations);
    HistoryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return pane.list()->model()->rowCount() == pageRows(dictations); });
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        emit pane.searchField()->textEdited(longer ? QStringLiteral("number 12")
                                                   : QStringLiteral("number 1"));
        benchmark::DoNotOptimize(pane.list()->viewport()->grab());
    }
}
BENCHMARK(BM_HistorySearchKeystroke)->Apply(sizes);

void BM_HistoryFilterRoundTrip(benchmark::State& state) {
    const int dictations = static_cast<int>(state.range(0));
    auto model = historyModel(dictations);
    HistoryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return pane.list()->model()->rowCount() == pageRows(dictations); });
    int finished = 0;
    // A reload's last step publishes the status line.
    QObject::connect(model.get(), &HistoryModel::statusMessageChanged, [&] { ++finished; });
    bool mail = false;
    for (auto _ : state) {
        mail = !mail;
        const int before = finished;
        emit pane.appPicker()->activated(mail ? QVariant(QStringLiteral("org.example.Mail"))
                                              : QVariant());
        spinUntil([&] { return finished > before; });
        benchmark::DoNotOptimize(pane.list()->viewport()->grab());
    }
}
BENCHMARK(BM_HistoryFilterRoundTrip)->Apply(sizes);

std::unique_ptr<SettingsModel> settingsModel(const std::shared_ptr<LocalStore>& store) {
    return std::make_unique<SettingsModel>(
        store->dictionary, store->corrections, modelDefaults(), [] { return QStringLiteral("id"); },
        [] { return QDateTime::currentSecsSinceEpoch(); }, SettingsModel::Callbacks{});
}

// Over `terms` dictionary terms (and a small log).
void BM_DictionarySearchKeystroke(benchmark::State& state) {
    const int terms = static_cast<int>(state.range(0));
    auto model = settingsModel(filledStore(1'000, terms));
    DictionaryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return model->dictionaryEntries().size() == std::size_t(terms); });
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        pane.searchField()->setText(longer ? QStringLiteral("term19") : QStringLiteral("term1"));
        emit pane.searchField()->textEdited(pane.searchField()->text());
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_DictionarySearchKeystroke)->Apply(sizes);

void BM_HomeLoad(benchmark::State& state) {
    auto store = filledStore(static_cast<int>(state.range(0)));
    HomeModel model([store] { return store; }, modelDefaults());
    HomePaneView pane(&model);
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return model.state() == HomeModel::LoadState::ready; });
    for (auto _ : state) {
        bool loaded = false;
        model.load([&] { loaded = true; });
        spinUntil([&] { return loaded; });
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_HomeLoad)->Apply(sizes);

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// Every pane shown once over the filled store, in a process that has shown none before;
// prints the resident memory added in megabytes.
int measurePaneMemory() {
    auto store = filledStore(kMemoryDictations);
    const double before = residentMegabytes();
    {
        auto history = historyModel(kMemoryDictations);
        auto settings = settingsModel(store);
        HomeModel home([store] { return store; }, modelDefaults());
        UserDefaults shortcutDefaults;
        ShortcutsModel shortcuts(shortcutDefaults, nullptr, nullptr);
        {
            HomePaneView pane(&home);
            pane.resize(980, 820);
            pane.show();
            spinUntil([&] { return home.state() == HomeModel::LoadState::ready; });
            benchmark::DoNotOptimize(pane.grab());
        }
        {
            HistoryPaneView pane(history.get());
            pane.resize(980, 820);
            pane.show();
            spinUntil(
                [&] { return pane.list()->model()->rowCount() == pageRows(kMemoryDictations); });
            benchmark::DoNotOptimize(pane.grab());
        }
        {
            DictionaryPaneView pane(settings.get());
            pane.resize(980, 820);
            pane.show();
            spinUntil(
                [&] { return settings->dictionaryEntries().size() == std::size_t(kDefaultTerms); });
            benchmark::DoNotOptimize(pane.grab());
        }
        {
            ShortcutsPaneView pane(&shortcuts);
            pane.resize(980, 820);
            pane.show();
            benchmark::DoNotOptimize(pane.grab());
        }
        std::printf("%f\n", residentMegabytes() - before);
    }
    return 0;
}

// Each repetition starts a fresh process of this program, so every one of them measures what
// the first showing of the panes adds (a second showing in one process mostly reuses what the
// first one allocated and freed).
void BM_MemoryAfterEveryPane(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kMemoryChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        bool read = false;
        double added = 0;
        if (child.waitForFinished(120'000) && child.exitCode() == 0) {
            added = child.readAllStandardOutput().trimmed().toDouble(&read);
        }
        if (!read) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        state.counters["added_MB"] = added;
    }
}
BENCHMARK(BM_MemoryAfterEveryPane)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    if (!qEnvironmentVariableIsEmpty(kMemoryChildVariable)) {
        return measurePaneMemory();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
