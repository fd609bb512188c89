/*
 * Runs the main window end to end over a real store file. An inner scope first opens the file,
 * writes three dictation log entries and one dictionary term through the repositories, and lets
 * the handle go. The window is then built from PaneModelFactories over a StoreAccessor that reads
 * a shared_ptr captured by reference. Assigning that pointer later is how the store opens for
 * every factory and for the HomeModel at once. The test checks Home's statistics, checks that the
 * dictionary and privacy panes share the settings model, and checks that the history pane lists
 * the stored rows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "App/MainWindow/HomeModel.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/PaneModelFactories.h"
#include "App/MainWindow/PanePlaceholder.h"
#include "App/MainWindow/RootWindowView.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// The window as the app builds it, over a store file filled through the repositories,
// with the store opening only after the window is up.
TEST(MainWindowRealDataTest, TheWindowAndTheHomeModelReadAStoreThatOpensLate) {
    // The cast result is dereferenced, so the test needs a QApplication, not a bare
    // QCoreApplication.
    UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QUrl file = QUrl::fromLocalFile(folder.filePath("store.db"));
    {
        // Opened in an inner scope so this handle is released before the file is opened again
        // further down.
        auto filling = LocalStore::open(file);
        ASSERT_TRUE(filling.has_value());
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        for (int i = 0; i < 3; ++i) {
            DictationLogEntry entry;
            entry.id = QString("d%1").arg(i);
            // Entries one hour apart, the newest at the current time.
            entry.createdAt = now - i * 3600;
            entry.appBundleID = "org.example.Mail";
            entry.language = "en";
            entry.success = true;
            // Each entry holds 50 words over 20 s. Three of them give 150 words in 60 s, which
            // Home reports as 150 total words and 150 words per minute.
            entry.durationMs = 20'000;
            entry.billableWords = 50;
            test::value((*filling)->dictationLog.insert(entry, false));
        }
        DictionaryEntry term;
        term.id = "t1";
        term.phrase = "halvo";
        term.canonical = "Halvoro";
        test::value((*filling)->dictionary.save(term));
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    // Captures store by reference, so each call returns whatever the pointer holds at that moment:
    // null until the store is assigned further down.
    const StoreAccessor accessor = [&store] { return store; };
    HomeModel home(accessor, defaults);
    MainWindowController::Dependencies dependencies;
    dependencies.homeModel = &home;
    dependencies.makeHistoryModel = PaneModelFactories::history(accessor, defaults);
    dependencies.makeSettingsModel = PaneModelFactories::settings(accessor, defaults, {});
    dependencies.makeShortcutsModel = PaneModelFactories::shortcuts(defaults, nullptr);
    dependencies.defaults = &defaults;
    MainWindowController controller(std::move(dependencies));
    // No coordinator is set in the dependencies, so showing the controller puts MainWindowView
    // straight into the root view.
    controller.show();
    auto* main = qobject_cast<MainWindowView*>(controller.rootView()->current());
    ASSERT_NE(main, nullptr) << "without a coordinator the window opens into the panes";

    bool loaded = false;
    // With no store, load completes before returning (loaded is checked without waiting) and
    // leaves the state unavailable.
    home.load([&] { loaded = true; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(home.state(), HomeModel::LoadState::unavailable);

    auto opened = LocalStore::open(file);
    ASSERT_TRUE(opened.has_value());
    store = *opened;

    loaded = false;
    home.load([&] { loaded = true; });
    // With a store, load completes later; the wait allows up to 30 seconds for it.
    ASSERT_TRUE(test::waitUntil([&] { return loaded; }, 30s));
    EXPECT_EQ(home.state(), HomeModel::LoadState::ready);
    EXPECT_EQ(home.stats().totalWords, 150);
    EXPECT_EQ(home.stats().averageWPM, 150);
    // All three entries share one app id, so the top-apps list holds a single entry with count 3.
    EXPECT_EQ(home.stats().topApps, (std::vector<UsageCount>{{"org.example.Mail", 3}}));
    EXPECT_EQ(home.stats().personalization.breakdown[0].earned, 2);  // 1 of 15 terms

    // Once the store is open the dictionary and settings panes share one model.
    controller.model()->setSelectedPane(MainPane::dictionary);
    // In this window the dictionary and privacy panes are PanePlaceholder widgets that expose the
    // model they were given.
    auto* dictionary = qobject_cast<PanePlaceholder*>(main->detail());
    ASSERT_NE(dictionary, nullptr);
    QObject* shared = dictionary->model();
    controller.model()->setSelectedPane(MainPane::privacyData);
    auto* privacy = qobject_cast<PanePlaceholder*>(main->detail());
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->model(), shared);
    // The shared model is the very one MainWindowModel caches and returns.
    EXPECT_EQ(controller.model()->settingsModel(), shared);

    controller.model()->setSelectedPane(MainPane::history);
    auto* history = qobject_cast<PanePlaceholder*>(main->detail());
    ASSERT_NE(history, nullptr);
    auto* historyModel = qobject_cast<HistoryModel*>(history->model());
    ASSERT_NE(historyModel, nullptr);
    bool reloaded = false;
    historyModel->reload([&] { reloaded = true; });
    ASSERT_TRUE(test::waitUntil([&] { return reloaded; }, 30s));
    // All three entries written to the file come back as history rows.
    EXPECT_EQ(historyModel->rows().size(), 3u);
}

}  // namespace
