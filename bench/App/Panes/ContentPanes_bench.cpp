// The content panes' speed goals over 10,000 logged dictations with text and 2,000 terms:
// history rows shown (< 150 ms), a history search keystroke (< 16 ms), a filter change
// round trip (< 100 ms), a dictionary search keystroke (< 5 ms), a home load (< 50 ms),
// and the memory the panes add once each has been shown (< 40 MB).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <memory>

#include "App/MainWindow/HomeModel.h"
#include "App/Panes/DictionaryPaneView.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Panes/HomePaneView.h"
#include "App/Panes/ShortcutsPaneView.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

constexpr int kDictations = 10'000;
constexpr int kTerms = 2'000;

std::shared_ptr<LocalStore> filledStore() {
    static std::shared_ptr<LocalStore> store = [] {
        auto opened = *LocalStore::inMemory();
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        const char* apps[] = {"com.apple.Safari", "org.example.Mail", "org.gnome.TextEditor"};
        for (int i = 0; i < kDictations; ++i) {
            DictationLogEntry entry;
            entry.id = QString("d%1").arg(i);
            entry.createdAt = now - i * 120;
            entry.appBundleID = QString::fromLatin1(apps[i % 3]);
            entry.language = i % 4 == 0 ? "de" : "en";
            entry.success = i % 9 != 0;
            entry.durationMs = 15'000;
            entry.billableWords = 30;
            entry.rawAsr = QString(
                               "Dictation number %1 about the quarterly plan and the design "
                               "review with the team")
                               .arg(i);
            entry.cleanedText = entry.rawAsr;
            test::value(opened->dictationLog.insert(entry, true));
        }
        for (int i = 0; i < kTerms; ++i) {
            DictionaryEntry term;
            term.id = QString("t%1").arg(i);
            term.phrase = QString("phrase %1").arg(i);
            term.canonical = QString("Term%1").arg(i);
            test::value(opened->dictionary.save(term));
        }
        return opened;
    }();
    return store;
}

UserDefaults& modelDefaults() {
    static UserDefaults defaults;
    AppPreferences::setTranscriptRetention(true, defaults);
    return defaults;
}

std::unique_ptr<HistoryModel> historyModel() {
    return std::make_unique<HistoryModel>(
        filledStore()->dictationLog, modelDefaults(),
        [] { return QDateTime::currentSecsSinceEpoch(); }, 10'000);
}

void spinUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_HistoryRowsShown(benchmark::State& state) {
    filledStore();
    for (auto _ : state) {
        auto model = historyModel();
        HistoryPaneView pane(model.get());
        pane.resize(980, 820);
        pane.show();
        spinUntil([&] { return pane.list()->model()->rowCount() == kDictations; });
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_HistoryRowsShown)->Unit(benchmark::kMillisecond);

void BM_HistorySearchKeystroke(benchmark::State& state) {
    auto model = historyModel();
    HistoryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return pane.list()->model()->rowCount() == kDictations; });
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        emit pane.searchField()->textEdited(longer ? QStringLiteral("number 12")
                                                   : QStringLiteral("number 1"));
        benchmark::DoNotOptimize(pane.list()->viewport()->grab());
    }
}
BENCHMARK(BM_HistorySearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_HistoryFilterRoundTrip(benchmark::State& state) {
    auto model = historyModel();
    HistoryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return pane.list()->model()->rowCount() == kDictations; });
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
BENCHMARK(BM_HistoryFilterRoundTrip)->Unit(benchmark::kMillisecond);

std::unique_ptr<SettingsModel> settingsModel() {
    return std::make_unique<SettingsModel>(
        filledStore()->dictionary, filledStore()->corrections, modelDefaults(),
        [] { return QStringLiteral("id"); }, [] { return QDateTime::currentSecsSinceEpoch(); },
        SettingsModel::Callbacks{});
}

void BM_DictionarySearchKeystroke(benchmark::State& state) {
    auto model = settingsModel();
    DictionaryPaneView pane(model.get());
    pane.resize(980, 820);
    pane.show();
    spinUntil([&] { return model->dictionaryEntries().size() == std::size_t(kTerms); });
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        pane.searchField()->setText(longer ? QStringLiteral("term19") : QStringLiteral("term1"));
        emit pane.searchField()->textEdited(pane.searchField()->text());
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_DictionarySearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_HomeLoad(benchmark::State& state) {
    auto store = filledStore();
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
BENCHMARK(BM_HomeLoad)->Unit(benchmark::kMillisecond);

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

// Every pane shown once over the filled store; the counter is the resident memory added.
void BM_MemoryAfterEveryPane(benchmark::State& state) {
    filledStore();
    for (auto _ : state) {
        const double before = residentMegabytes();
        auto history = historyModel();
        auto settings = settingsModel();
        auto store = filledStore();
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
            spinUntil([&] { return pane.list()->model()->rowCount() == kDictations; });
            benchmark::DoNotOptimize(pane.grab());
        }
        {
            DictionaryPaneView pane(settings.get());
            pane.resize(980, 820);
            pane.show();
            spinUntil([&] { return settings->dictionaryEntries().size() == std::size_t(kTerms); });
            benchmark::DoNotOptimize(pane.grab());
        }
        {
            ShortcutsPaneView pane(&shortcuts);
            pane.resize(980, 820);
            pane.show();
            benchmark::DoNotOptimize(pane.grab());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.counters["added_MB"] = residentMegabytes() - before;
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
