/*
 * Tests HomeModel, which reads dictation figures from a store and preferences from UserDefaults,
 * and publishes them as stats along with a load state. Each model gets a store accessor that
 * returns openStore on every call, a clock fixed at kNow, and the fixture's defaults, so each test
 * decides whether a store is open and when. load() runs asynchronously and reports back through a
 * callback, which the fixture's load helper waits on. The tests then read state(), stats() and
 * shortcutBindings(), or record the order of property changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/MainWindow/HomeModel.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/AppPreferences.h"
#include "support/Auth/LogCapture.h"
#include "support/PropertyLog.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// Fixed "now" in Unix seconds, handed to every model as its clock, so week windows and day buckets
// never depend on the real time.
constexpr std::int64_t kNow = 1'700'000'000;

class HomeModelTest : public ::testing::Test {
  public:
    void SetUp() override {
        // A fresh in-memory store on each call; the table-driven tests call SetUp again for every
        // case so that no rows carry over between cases.
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
    }

    std::unique_ptr<HomeModel> makeModel() {
        // The lambda reads openStore on each call rather than once at construction, which is what
        // lets a store opened after the model was made be picked up by its next load.
        return std::make_unique<HomeModel>([this] { return openStore; }, defaults,
                                           [] { return kNow; });
    }

    void log(const QString& id, std::int64_t createdAt, std::int64_t words, std::int64_t ms,
             bool success = true, std::optional<QString> app = std::nullopt,
             std::optional<QString> language = std::nullopt) {
        // Builds one log row; fields not passed in keep DictationLogEntry's defaults.
        DictationLogEntry entry;
        entry.id = id;
        entry.createdAt = createdAt;
        entry.appBundleID = std::move(app);
        entry.language = std::move(language);
        entry.success = success;
        entry.durationMs = ms;
        entry.billableWords = words;
        test::value(store->dictationLog.insert(entry, false));
    }

    void addTerms(int count) {
        for (int i = 0; i < count; ++i) {
            DictionaryEntry entry;
            entry.id = QString("t%1").arg(i);
            entry.phrase = QString("phrase %1").arg(i);
            entry.canonical = entry.phrase;
            test::value(store->dictionary.save(entry));
        }
    }

    void addCorrections(int count) {
        // Each correction names the dictation id "corrected", so that dictation (1 word, 1 s) is
        // logged first, once per call.
        log("corrected", kNow, 1, 1000);
        for (int i = 0; i < count; ++i) {
            test::value(store->corrections.insert(
                {QString("c%1").arg(i), QString("corrected"), "a", "b", "[]", kNow}));
        }
    }

    static void load(HomeModel& model) {
        bool finished = false;
        // load is asynchronous: its callback marks the end, and the helper polls for it for up to
        // 30 s before failing.
        model.load([&] { finished = true; });
        ASSERT_TRUE(test::waitUntil([&] { return finished; }, 30s));
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    // Null until a test assigns it, so a model whose test skips that step sees no store.
    std::shared_ptr<LocalStore> openStore = nullptr;
};

TEST_F(HomeModelTest, SpeedAndTimeSavedFromTheWholeLog) {
    struct Case {
        std::int64_t words, ms;
        std::optional<std::int64_t> wpm;
        std::int64_t saved;
    };
    // The expected figures fit a typing pace of 40 words a minute. For example, 400 words would
    // take 600 s to type; less the 120 s spoken, that leaves 480 s saved, and 400 words in 2
    // minutes is 200 wpm.
    const Case cases[] = {
        {100, 40'000, 150, 110},  // 150 s typing − 40 s speaking
        {1, 40'000, 2, 0},        // 1.5 wpm rounds up; typing would have been faster
        {10, 60'000, 10, 0},      // 15 − 60 = −45 s reads as 0
        {400, 120'000, 200, 480},
        {5, 0, std::nullopt, 8},  // no time recorded: no speed; 7.5 s rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.words << " words in " << c.ms << " ms");
        // Reopens a new store so each case's log holds only its own row.
        SetUp();
        openStore = store;
        log("one", kNow, c.words, c.ms);
        auto model = makeModel();
        load(*model);
        EXPECT_EQ(model->state(), HomeModel::LoadState::ready);
        EXPECT_EQ(model->stats().averageWPM, c.wpm);
        EXPECT_EQ(model->stats().timeSavedSeconds, c.saved);
        EXPECT_EQ(model->stats().totalWords, c.words);
        EXPECT_EQ(model->stats().totalDurationMs, c.ms);
    }
}

TEST_F(HomeModelTest, PersonalizationSignalsFromStoreAndPreferences) {
    struct Case {
        const char* name;
        std::function<void(HomeModelTest&)> arrange;
        std::size_t signal;
        std::int64_t earned;
    };
    // The signal index follows the breakdown's order: 0 terms, 1 corrections, 2 style notes, 3
    // tone, 4 languages, 5 active days. For example, 7 terms earn 14 but 30 terms earn 30, not 60.
    const Case cases[] = {
        {"7 terms", [](HomeModelTest& t) { t.addTerms(7); }, 0, 14},
        {"30 terms", [](HomeModelTest& t) { t.addTerms(30); }, 0, 30},
        {"10 corrections", [](HomeModelTest& t) { t.addCorrections(10); }, 1, 13},
        {"100 style characters",
         [](HomeModelTest& t) { AppPreferences::setStyleNotes(QString(100, 'x'), t.defaults); }, 2,
         8},
        // Style notes count what the user sees: one flag is one character, not four units.
        {"100 flags",
         [](HomeModelTest& t) {
             // Each flag is two regional-indicator code points, or four UTF-16 units, so 100 flags
             // must score the same 8 as 100 plain characters.
             AppPreferences::setStyleNotes(QString::fromUtf8("\U0001F1EB\U0001F1F7").repeated(100),
                                           t.defaults);
         },
         2, 8},
        {"tone auto", [](HomeModelTest& t) { AppPreferences::setToneOverride("auto", t.defaults); },
         3, 0},
        {"tone set", [](HomeModelTest& t) { AppPreferences::setToneOverride("warm", t.defaults); },
         3, 10},
        {"per-app tone",
         [](HomeModelTest& t) {
             // The global tone stays on "auto" (worth 0 alone), so the 10 here comes only from the
             // single per-app override.
             AppPreferences::setToneOverride("auto", t.defaults);
             AppPreferences::setAppToneOverrides({{"org.example.Mail", "formal"}}, t.defaults);
         },
         3, 10},
        {"one language",
         [](HomeModelTest& t) { AppPreferences::setLanguageHints({"en"}, t.defaults); }, 4, 5},
        {"three languages",
         [](HomeModelTest& t) {
             AppPreferences::setLanguageHints({"en", "de", "fr"}, t.defaults);
         },
         4, 10},
        {"three active days",
         [](HomeModelTest& t) {
             for (int day = 0; day < 3; ++day) {
                 // Three entries one day apart; 10 × 3 ÷ 12 = 2.5, which rounds to 3.
                 t.log(QString("d%1").arg(day), kNow - day * 86400, 1, 1000);
             }
         },
         5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // defaults is a fixture member that SetUp does not replace, so keys written by an earlier
        // case are removed here first.
        for (const char* key :
             {"styleNotes", "toneOverride", "appToneOverrides", "languageHints"}) {
            defaults.remove(key);
        }
        openStore = store;
        c.arrange(*this);
        auto model = makeModel();
        load(*model);
        ASSERT_EQ(model->state(), HomeModel::LoadState::ready);
        // There are six signals every time, even when most of them earn nothing.
        ASSERT_EQ(model->stats().personalization.breakdown.size(), 6u);
        EXPECT_EQ(model->stats().personalization.breakdown[c.signal].earned, c.earned);
    }
}

TEST_F(HomeModelTest, AnEmptyLogIsReadyWithZeroFigures) {
    openStore = store;
    auto model = makeModel();
    test::PropertyLog changes(*model);
    load(*model);
    // For an empty log, the only changes are one stats change between two state changes.
    EXPECT_EQ(changes.names(), (QStringList{"state", "stats", "state"}));
    EXPECT_EQ(model->state(), HomeModel::LoadState::ready);
    EXPECT_EQ(model->stats(), HomeStats{});
}

TEST_F(HomeModelTest, CountsUsageAndReliability) {
    openStore = store;
    log("a", kNow - 10, 10, 1000, true, "org.example.Mail", "en");
    log("b", kNow - 20, 10, 1000, false, "org.example.Mail", "de");
    log("c", kNow - 30, 10, 1000, true, "org.example.Chat", "en");
    // This entry is eight days before kNow and has no app or language. It counts in totalWords but
    // not in wordsThisWeek, topApps or languageMix. With "b" failed, 3 of 4 entries succeeded,
    // hence 0.75.
    log("d", kNow - 8 * 86400, 10, 1000, true);
    auto model = makeModel();
    load(*model);
    const HomeStats& stats = model->stats();
    EXPECT_EQ(stats.totalWords, 40);
    EXPECT_EQ(stats.wordsThisWeek, 30);
    EXPECT_EQ(stats.injectionReliability, 0.75);
    EXPECT_EQ(stats.topApps,
              (std::vector<UsageCount>{{"org.example.Mail", 2}, {"org.example.Chat", 1}}));
    EXPECT_EQ(stats.languageMix, (std::vector<UsageCount>{{"en", 2}, {"de", 1}}));
}

TEST_F(HomeModelTest, ActiveDaysAreLocalCalendarDays) {
    // 23:30 and 00:30 in UTC are one day in New York and two in UTC.
    const QByteArray savedTz = qgetenv("TZ");
    // Start of kNow's UTC day. The three rows land at 23:30 the day before, 00:30 and 01:00 UTC,
    // which in New York all fall on one local evening.
    const std::int64_t midnightUtc = kNow - kNow % 86400;
    for (const auto& [tz, days] : {std::pair{"UTC", 2}, std::pair{"America/New_York", 1}}) {
        SCOPED_TRACE(tz);
        qputenv("TZ", tz);
        tzset();
        // A fresh connection reads the zone when it first formats a local date.
        auto fresh = LocalStore::inMemory();
        ASSERT_TRUE(fresh.has_value());
        test::value((*fresh)->dictationLog.insert({"late", midnightUtc - 1800}, false));
        test::value((*fresh)->dictationLog.insert({"early", midnightUtc + 1800}, false));
        test::value((*fresh)->dictationLog.insert({"again", midnightUtc + 3600}, false));
        openStore = *fresh;
        auto model = makeModel();
        // Two days give 10 × 2 ÷ 12 ≈ 1.67, rounded to 2; one day gives 0.83, rounded to 1.
        load(*model);
        // Sustained usage: 10 × days ÷ 12, rounded.
        EXPECT_EQ(model->stats().personalization.breakdown[5].earned, days == 2 ? 2 : 1);
    }
    // Restores the zone for later tests in the same process.
    qputenv("TZ", savedTz);
    tzset();
}

TEST_F(HomeModelTest, WithoutAStoreItIsUnavailableAndSilent) {
    // Captures log output to check that a missing store is not reported as an error.
    test::LogCapture logged;
    auto model = makeModel();
    test::PropertyLog changes(*model);
    load(*model);
    EXPECT_EQ(model->state(), HomeModel::LoadState::unavailable);
    // Only the state is published; stats stay at their defaults.
    EXPECT_EQ(changes.names(), QStringList{"state"});
    EXPECT_TRUE(logged.lines().isEmpty());
}

TEST_F(HomeModelTest, AStoreThatOpensLaterIsUsedByTheNextLoad) {
    auto model = makeModel();
    load(*model);
    EXPECT_EQ(model->state(), HomeModel::LoadState::unavailable);
    // The row goes in while the model still sees no store; the second load reads it because the
    // accessor now returns the store.
    log("one", kNow, 12, 6000);
    openStore = store;
    load(*model);
    EXPECT_EQ(model->state(), HomeModel::LoadState::ready);
    EXPECT_EQ(model->stats().totalWords, 12);
}

// The store's data is no longer to be shown (another account, a wipe): the figures go at
// once and a load that was under way publishes none of its answers.
TEST_F(HomeModelTest, AResetForgetsTheFiguresAndDropsTheLoadUnderWay) {
    openStore = store;
    log("a", kNow, 120, 60'000);
    auto model = makeModel();
    load(*model);
    ASSERT_EQ(model->stats().totalWords, 120);

    // A second load is started, and reset() is called before it can finish.
    bool finished = false;
    model->load([&] { finished = true; });
    model->reset();
    EXPECT_EQ(model->state(), HomeModel::LoadState::unavailable);
    EXPECT_EQ(model->stats().totalWords, 0);
    EXPECT_TRUE(model->stats().topApps.empty());
    // Gives the dropped load time to complete; its callback must not run, and its figures must not
    // replace the cleared ones.
    test::spin(200ms);
    EXPECT_FALSE(finished);
    EXPECT_EQ(model->state(), HomeModel::LoadState::unavailable);
    EXPECT_EQ(model->stats().totalWords, 0);

    // A load started after the reset reads the store again and publishes as usual.
    load(*model);
    EXPECT_EQ(model->stats().totalWords, 120);
}

TEST_F(HomeModelTest, AFailingQueryIsLoggedAndKeepsTheLastFigures) {
    openStore = store;
    log("one", kNow, 12, 6000);
    auto model = makeModel();
    load(*model);
    ASSERT_EQ(model->stats().totalWords, 12);
    const HomeStats before = model->stats();

    // A second row that would lift totalWords to 42 if any figure from this load were published.
    log("two", kNow, 30, 6000);
    // The dictionary's count is the first answer taken that fails.
    test::value(store->dbQueue->write(
        [](SQLite::Database& db) { db.exec("ALTER TABLE dictionary_entries RENAME TO gone"); }));
    // Capture starts after the setup writes, so only the load's own output is checked.
    test::LogCapture logged;
    load(*model);
    EXPECT_EQ(model->state(), HomeModel::LoadState::unavailable);
    // The stats from before the failure stay whole, while the state goes to unavailable.
    EXPECT_EQ(model->stats(), before);
    ASSERT_EQ(logged.lines().size(), 1) << logged.lines().join('\n').toStdString();
    EXPECT_TRUE(logged.lines().first().startsWith("error Home dashboard load failed: "));
}

TEST_F(HomeModelTest, ShowsEnabledHomeBindingsAndRereadsThemAtEachLoad) {
    // Starts from the default bindings, which must hold at least two; the second one is hidden
    // from Home.
    auto bindings = AppPreferences::loadActionBindings(defaults);
    ASSERT_GE(bindings.size(), 2u);
    bindings[1].showOnHome = false;
    AppPreferences::saveActionBindings(bindings, defaults);
    auto model = makeModel();
    std::vector<ActionBinding> shown;
    for (const ActionBinding& binding : bindings) {
        if (binding.enabled && binding.showOnHome) {
            shown.push_back(binding);
        }
    }
    // shortcutBindings is already filled at construction, before any load: it holds the enabled
    // bindings with showOnHome set, in saved order.
    EXPECT_EQ(model->shortcutBindings(), shown);

    bindings[1].showOnHome = true;
    bindings[1].enabled = true;
    AppPreferences::saveActionBindings(bindings, defaults);
    test::PropertyLog changes(*model);
    // load rereads the bindings from defaults and publishes a shortcutBindings change, which now
    // includes the second binding.
    load(*model);
    EXPECT_TRUE(changes.names().contains("shortcutBindings"));
    EXPECT_EQ(model->shortcutBindings().size(), shown.size() + 1);
}

}  // namespace
