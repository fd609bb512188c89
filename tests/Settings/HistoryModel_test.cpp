/*
 * Exercises HistoryModel against an in-memory LocalStore, after a check of the HistoryTimeFilter
 * helpers. Tests log dictations at ages counted back from a fixed clock and call reload. The
 * reload completes on the event loop, so the helper waits for it before the tests inspect the
 * rows, summary, app and language lists, status message and TSV export. PropertyLog records the
 * order in which the model publishes its properties. StoreFaults makes named store queries fail to
 * reach the error paths, while search and export act only on rows already loaded.
 */
#include <gtest/gtest.h>

#include "Settings/HistoryModel.h"
#include "SettingsTestSupport.h"
#include "Store/HistoryExporter.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "StoreFaults.h"
#include "support/Auth/LogCapture.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// Reference time in seconds: every logged entry's createdAt is this minus its age, and the model's
// clock returns it unless a test moves `clock`.
constexpr std::int64_t kNow = 10'000'000;
// The same word with a decomposed accent here and a precomposed one below; a search typed in one
// form must find text stored in the other.
const QString kNFD = QString::fromUtf8("cafe\xCC\x81");
const QString kNFC = QString::fromUtf8("caf\xC3\xA9");

// Each test starts with a fresh in-memory store and a model over its dictation log. `defaults`,
// `clock` and `pageLimit` are fields so that a test can change them before building a model again.
class HistoryModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
        model = makeModel(store->dictationLog);
    }

    // The clock lambda reads `clock` each time it is called, so moving it takes effect at the next
    // reload. pageLimit is passed by value, so changing it needs a new model.
    std::unique_ptr<HistoryModel> makeModel(std::optional<DictationLogRepository> repository) {
        return std::make_unique<HistoryModel>(
            std::move(repository), defaults, [this] { return clock; }, pageLimit);
    }

    // Logs one dictation `age` seconds before kNow, its text kept unless none is given.
    void log(const QString& id, std::int64_t age, std::optional<QString> text,
             std::optional<QString> app = std::nullopt,
             std::optional<QString> language = std::nullopt, bool success = true,
             std::optional<std::int64_t> words = 3) {
        DictationLogEntry entry;
        entry.id = id;
        entry.createdAt = kNow - age;
        entry.appBundleID = std::move(app);
        entry.language = std::move(language);
        entry.rawAsr = text;
        entry.cleanedText = text;
        entry.success = success;
        entry.billableWords = words;
        // The second argument says whether the text is kept. An entry logged with no text is
        // stored without it, so it has no snippet and only a blank search shows it.
        test::value(store->dictationLog.insert(entry, text.has_value()));
    }

    // An ASSERT inside a void helper returns only from the helper; the calling test goes on with
    // the failure recorded.
    void reload() {
        bool finished = false;
        model->reload([&] { finished = true; });
        ASSERT_TRUE(test::waitUntil([&] { return finished; }, 10s));
    }

    QStringList ids() const {
        QStringList ids;
        for (const HistoryRow& row : model->rows()) {
            ids.append(row.id);
        }
        return ids;
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    std::unique_ptr<HistoryModel> model;
    std::int64_t clock = kNow;
    std::int64_t pageLimit = 10'000;
};

// Renders a summary as dictations/percent%/words, with "nil" for no summary or no word count; two
// dictations of three words, one landed, give "2/50%/6".
QString describe(const std::optional<HistorySummary>& summary) {
    if (!summary) {
        return "nil";
    }
    return QString("%1/%2%/%3")
        .arg(summary->dictations)
        .arg(summary->landedPercent)
        .arg(summary->words ? QString::number(*summary->words) : "nil");
}

// Lets PropertyLog print summary and row changes in the short forms the expected lines use, such
// as "rows=[a, b]".
void formatHistoryValues(test::PropertyLog& log) {
    log.format<std::optional<HistorySummary>>(
        [](const std::optional<HistorySummary>& s) { return describe(s); });
    log.format<std::vector<HistoryRow>>([](const std::vector<HistoryRow>& rows) {
        QStringList ids;
        for (const HistoryRow& row : rows) {
            ids.append(row.id);
        }
        return "[" + ids.join(", ") + "]";
    });
}

}  // namespace

// Checks each filter in the order of kAllHistoryTimeFilters: its raw name round-trips, and its
// title and cutoff match. The cutoff is now minus one, seven or thirty days in seconds (86,400,
// 604,800, 2,592,000); anyTime has none.
TEST(HistoryTimeFilterTest, RawValuesTitlesAndCutoffs) {
    struct Case {
        HistoryTimeFilter filter;
        const char* raw;
        const char* title;
        std::optional<std::int64_t> cutoff;
    };
    const Case cases[] = {
        {HistoryTimeFilter::anyTime, "anyTime", "Any time", std::nullopt},
        {HistoryTimeFilter::today, "today", "Today", 1'000'000 - 86'400},
        {HistoryTimeFilter::last7Days, "last7Days", "Last 7 days", 1'000'000 - 604'800},
        {HistoryTimeFilter::last30Days, "last30Days", "Last 30 days", 1'000'000 - 2'592'000},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kAllHistoryTimeFilters[i], c.filter);
        EXPECT_EQ(toRaw(c.filter), c.raw);
        EXPECT_EQ(parseHistoryTimeFilter(QString(c.raw)), c.filter);
        EXPECT_EQ(title(c.filter), c.title);
        EXPECT_EQ(cutoff(c.filter, 1'000'000), c.cutoff);
    }
    // Parsing goes by raw name only, so a title is rejected.
    EXPECT_EQ(parseHistoryTimeFilter(u"Today"), std::nullopt);
}

// Building a model reads transcriptRetention and nothing else; rows, summary and status wait for
// the first reload.
TEST_F(HistoryModelTest, ConstructionReadsOnlyTheRetentionPreference) {
    defaults.setBool("transcriptRetention", true);
    model = makeModel(store->dictationLog);
    EXPECT_TRUE(model->retentionOn());
    EXPECT_TRUE(model->rows().empty());
    EXPECT_FALSE(model->summary());
    EXPECT_EQ(model->timeFilter(), HistoryTimeFilter::anyTime);
    EXPECT_FALSE(model->statusMessage());
}

// With no repository, a reload still publishes empty values, and its message replaces whatever
// status was set. The export is then only the header line.
TEST_F(HistoryModelTest, WithoutAStoreReloadSaysSo) {
    model = makeModel(std::nullopt);
    model->setStatusMessage("Couldn't write the export file.");
    test::PropertyLog log(*model);
    formatHistoryValues(log);
    reload();
    EXPECT_EQ(log.lines(), (QStringList{"retentionOn=false", "rows=[]", "summary=nil",
                                        "statusMessage=Local storage is unavailable."}));
    EXPECT_EQ(model->exportTSV(), "time\tapp\tlanguage\tlanded\ttext\n");
}

// Entry b is logged as not landed, so one of two landed gives 50%, and the default three words
// each give 6. Rows are published last, after the status message is cleared.
TEST_F(HistoryModelTest, ASuccessfulReloadPublishesInOrder) {
    log("a", 10, "hello", "org.gnome.Evolution", "en");
    log("b", 20, "bonjour", "firefox", "fr", false);
    model->setStatusMessage("old");
    test::PropertyLog log(*model);
    formatHistoryValues(log);
    reload();
    EXPECT_EQ(log.lines(),
              (QStringList{"retentionOn=false", "summary=2/50%/6",
                           "availableApps=[firefox, org.gnome.Evolution]",
                           "availableLanguages=[en, fr]", "statusMessage=nil", "rows=[a, b]"}));
    EXPECT_EQ(model->rowList()->rowCount(), 2);
    // Row 1 is b, whose bundle id "firefox" is shown as "Firefox".
    EXPECT_EQ(model->rowList()->index(1).data(HistoryListModel::appLabelRole), "Firefox");
}

// An entry exactly 86,400 seconds old sits on the today cutoff and is kept, while one a second
// older falls out, so the cutoff itself is included.
TEST_F(HistoryModelTest, TimeFilterBoundsAreInclusive) {
    log("day", 86'400, "a");
    log("dayAndASecond", 86'401, "b");
    // 40'000'00 is 4,000,000 seconds, beyond even the thirty-day cutoff of 2,592,000.
    log("old", 40'000'00, "c");
    struct Case {
        HistoryTimeFilter filter;
        QStringList ids;
    };
    for (const Case& c : {Case{HistoryTimeFilter::anyTime, {"day", "dayAndASecond", "old"}},
                          Case{HistoryTimeFilter::today, {"day"}},
                          Case{HistoryTimeFilter::last7Days, {"day", "dayAndASecond"}}}) {
        SCOPED_TRACE(toRaw(c.filter).toStdString());
        model->setTimeFilter(c.filter);
        reload();
        EXPECT_EQ(ids(), c.ids);
    }
}

// The filter lists come from all entries, so "de" and org.gnome.Evolution stay offered while the
// rows narrow to a.
TEST_F(HistoryModelTest, AppAndLanguageFiltersNarrowTheRowsNotTheLists) {
    log("a", 10, "one", "firefox", "en");
    log("b", 20, "two", "firefox", "de");
    log("c", 30, "three", "org.gnome.Evolution", "en");
    model->setAppFilter("firefox");
    model->setLanguageFilter("en");
    reload();
    EXPECT_EQ(ids(), QStringList{"a"});
    EXPECT_EQ(model->availableApps(), (QStringList{"firefox", "org.gnome.Evolution"}));
    EXPECT_EQ(model->availableLanguages(), (QStringList{"de", "en"}));
}

TEST_F(HistoryModelTest, SummaryCoversTheLastSevenDaysOfTheWholeLog) {
    reload();
    // An empty log still gives a summary of all zeros, not nil.
    EXPECT_EQ(describe(model->summary()), "0/0%/0");

    for (int i = 0; i < 7; ++i) {
        log(QString("d%1").arg(i), 100 + i, "x", "firefox", "en", i >= 2, 10);
    }
    log("edge", 604'800, "x", "firefox", "en", true, 1);
    // Seven dictations of 10 words, five of them landed (i from 2 to 6), plus the entry exactly
    // seven days old, give 8 dictations, 6 landed (75%) and 71 words. The entry a second older is
    // left out.
    log("older", 604'801, "x", "firefox", "en", true, 1000);
    model->setAppFilter("nobody");  // the summary ignores the filters
    reload();
    // The app filter leaves no rows, yet the summary still counts every recent entry.
    EXPECT_TRUE(model->rows().empty());
    EXPECT_EQ(describe(model->summary()), "8/75%/71");
}

// Five of seven landed is 71.43%, giving 71; adding a failure makes five of eight, 62.5%, which
// rounds up to 63.
TEST_F(HistoryModelTest, LandedPercentRoundsHalvesAwayFromZero) {
    for (int i = 0; i < 7; ++i) {
        log(QString("d%1").arg(i), 100 + i, "x", std::nullopt, std::nullopt, i >= 2);
    }
    reload();
    EXPECT_EQ(model->summary()->landedPercent, 71);  // 71.43
    log("d7", 200, "x", std::nullopt, std::nullopt, false);
    reload();
    EXPECT_EQ(model->summary()->landedPercent, 63);  // 62.5
}

// Searching trims surrounding blanks, ignores case and matches across the two forms of the
// accented word. A search of only blanks shows every row, including the one with no kept text.
TEST_F(HistoryModelTest, SearchFiltersLoadedRowsByTheirKeptText) {
    log("greeting", 10, "Hello there");
    log("shout", 20, "OH HELLO");
    log("other", 30, "goodbye");
    log("unkept", 40, std::nullopt);
    log("accented", 50, kNFD + " au lait");
    reload();
    ASSERT_EQ(model->rows().size(), 5u);
    // Each search below is checked at once, with no turn of the event loop: no store call.

    struct Case {
        QString search;
        QStringList ids;
    };
    for (const Case& c :
         {Case{"  Hello\n", {"greeting", "shout"}}, Case{"HELLO THERE", {"greeting"}},
          Case{kNFC.toUpper(), {"accented"}}, Case{"zzz", {}},
          Case{" ", {"greeting", "shout", "other", "unkept", "accented"}}}) {
        SCOPED_TRACE(c.search.toStdString());
        model->setSearchText(c.search);
        model->applySearch();
        EXPECT_EQ(ids(), c.ids);
    }
}

// Labels depend on each entry's age at the reload's clock: 30 seconds reads "just now", 7,200
// reads "2 hr ago" and 90,000 reads "Yesterday". Known bundle ids get app names, and no app gets
// "Unknown app". A known language code is named in its own language, an unknown one is shown
// upper-cased, and none shows an em dash.
TEST_F(HistoryModelTest, RowsShowLabelsRelativeToTheReload) {
    log("mail", 30, std::nullopt, "com.apple.mail", "ja", true, 7);
    log("safari", 7'200, "text", "com.apple.Safari", "xx", false, std::nullopt);
    log("unknown", 90'000, "text");
    reload();
    ASSERT_EQ(model->rows().size(), 3u);
    const HistoryRow& mail = model->rows()[0];
    EXPECT_EQ(mail.timeLabel, "just now");
    EXPECT_EQ(mail.appLabel, "Mail");
    EXPECT_EQ(mail.languageLabel, QString::fromUtf8("日本語"));
    // mail was logged without text, so it has no snippet, though its word count stays.
    EXPECT_FALSE(mail.snippet);
    EXPECT_EQ(mail.wordCount, 7);
    EXPECT_EQ(model->rows()[1].appLabel, "Safari");
    EXPECT_EQ(model->rows()[1].timeLabel, "2 hr ago");
    EXPECT_EQ(model->rows()[1].languageLabel, "XX");
    EXPECT_EQ(model->rows()[2].appLabel, "Unknown app");
    EXPECT_EQ(model->rows()[2].languageLabel, QString::fromUtf8("\u2014"));
    EXPECT_EQ(model->rows()[2].timeLabel, "Yesterday");

    // The rows equal those built one by one, at the reload's clock.
    const std::vector<DictationLogEntry> entries = test::value(store->dictationLog.recent(10));
    // recent returns the entries in the same newest-first order as the rows, so each pair can be
    // compared by index.
    ASSERT_EQ(entries.size(), model->rows().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(model->rows()[i], HistoryRow(entries[i], kNow));
    }

    clock += 3'600;  // the search does not move the reference time
    model->setSearchText("text");
    model->applySearch();
    model->setSearchText("");
    model->applySearch();
    EXPECT_EQ(model->rows()[0].timeLabel, "just now");
    reload();
    // At the moved clock the 30-second-old entry is 3,630 seconds old, shown as "1 hr ago" once a
    // reload rebuilds the labels.
    EXPECT_EQ(model->rows()[0].timeLabel, "1 hr ago");
}

// The retention preference is read at every reload, not only at construction.
TEST_F(HistoryModelTest, RetentionIsReadAgainAtEachReload) {
    reload();
    EXPECT_FALSE(model->retentionOn());
    defaults.setBool("transcriptRetention", true);
    reload();
    EXPECT_TRUE(model->retentionOn());
}

// With a page limit of 2, only the two newest rows load, but the summary still counts all three
// dictations.
TEST_F(HistoryModelTest, PageLimitBoundsTheRows) {
    pageLimit = 2;
    model = makeModel(store->dictationLog);
    log("a", 1, "x");
    log("b", 2, "x");
    log("c", 3, "x");
    reload();
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));
    EXPECT_EQ(model->summary()->dictations, 3);
}

// The export holds only the rows the search leaves, in HistoryExporter's format. The tab inside
// a's text comes out as a space, so the columns stay intact.
TEST_F(HistoryModelTest, ExportFollowsTheSearch) {
    log("a", 10, "keep\tthis", "firefox", "en");
    log("b", 20, "drop");
    reload();
    model->setSearchText("keep");
    model->applySearch();
    // recent(1) is the newest entry, a, which is the only one the search keeps.
    std::vector<DictationLogEntry> visible = test::value(store->dictationLog.recent(1));
    EXPECT_EQ(model->exportTSV(), HistoryExporter::exportText(visible));
    EXPECT_TRUE(model->exportTSV().endsWith("\tfirefox\ten\tyes\tkeep this\n"));
}

// A reload reads the rows first and publishes them last: an export taken in between (the
// user confirmed the file meanwhile) writes the rows the list still shows.
TEST_F(HistoryModelTest, AnExportDuringAReloadWritesTheRowsShown) {
    log("a", 10, "alpha", "firefox");
    log("b", 20, "beta", "gedit");
    log("c", 30, "gamma", "gedit");
    model->setAppFilter("gedit");
    reload();
    ASSERT_EQ(ids(), (QStringList{"b", "c"}));
    const QString shownBefore = model->exportTSV();

    std::optional<QString> midway;
    QStringList idsMidway;
    // summaryChanged is published before the rows, so this handler runs while the list still shows
    // b and c; only its first emission is kept.
    QObject::connect(model.get(), &HistoryModel::summaryChanged, [&] {
        if (!midway) {
            midway = model->exportTSV();
            idsMidway = ids();
        }
    });
    model->setAppFilter(std::nullopt);
    reload();
    ASSERT_TRUE(midway.has_value());
    EXPECT_EQ(idsMidway, (QStringList{"b", "c"}));
    EXPECT_EQ(*midway, shownBefore);
    EXPECT_TRUE(midway->contains("\tbeta\n") && midway->contains("\tgamma\n"));
    EXPECT_FALSE(midway->contains("alpha"));
    EXPECT_EQ(model->exportTSV().count('\n'), 4);  // the header and the three rows now shown
}

// Each store call of a reload fails in turn; the lists read before it keep their new value.
TEST_F(HistoryModelTest, AFailedStoreCallEmptiesTheRowsAndKeepsTheListsReadBefore) {
    struct Case {
        const char* failing;
        int skip;  // earlier queries of the reload that read the same first column
        bool appsUpdated;
        bool languagesUpdated;
    };
    // The two filter lists come from one table of kept counts, apps first.
    const Case cases[] = {
        {"dictation_log.id", 0, false, false},
        {"dictation_log.created_at", 0, false, false},
        {"dictation_log.billable_words", 0, false, false},
        {"dictation_counts.key", 0, false, false},
        {"dictation_counts.key", 1, true, false},
    };
    // Each case names the query column to fail and how many earlier reads of that column to let
    // through. Failing the second dictation_counts.key read lets the app list update but not the
    // language list.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " after " + std::to_string(c.skip));
        // Called by hand so that each case gets a fresh store and model; `defaults` is shared
        // across cases.
        SetUp();
        log("first", 10, "x", "firefox", "en");
        reload();
        // The first reload fills the lists with firefox and en alone, so a list that updates
        // during the failing reload grows to two.
        ASSERT_EQ(model->availableApps(), QStringList{"firefox"});
        log("second", 20, "y", "org.gnome.Evolution", "de");
        test::LogCapture logs("com.halvoro.Halvoro.store");
        test::StoreFaults faults(*store->dbQueue);
        faults.failQuery(c.failing, -1, c.skip);
        reload();
        EXPECT_TRUE(model->rows().empty());
        EXPECT_FALSE(model->summary());
        EXPECT_EQ(model->statusMessage(), "Couldn't load your history.");
        EXPECT_EQ(model->availableApps().size(), c.appsUpdated ? 2 : 1);
        EXPECT_EQ(model->availableLanguages().size(), c.languagesUpdated ? 2 : 1);
        EXPECT_EQ(model->exportTSV(), "time\tapp\tlanguage\tlanded\ttext\n");
        // Exactly one warning is logged, and it does not carry the app name.
        ASSERT_EQ(logs.lines().size(), 1);
        EXPECT_TRUE(logs.lines()[0].startsWith("warning history reload failed: "));
        EXPECT_FALSE(logs.lines()[0].contains("firefox"));
        faults.clear();
        // Once the faults are cleared, the next reload clears the message and shows both entries.
        reload();
        EXPECT_EQ(model->statusMessage(), std::nullopt);
        EXPECT_EQ(ids(), (QStringList{"first", "second"}));
    }
}

// The first reload fails after the second has started; only the second publishes.
TEST_F(HistoryModelTest, ASupersededReloadPublishesNothing) {
    log("a", 10, "x");
    test::StoreFaults faults(*store->dbQueue);
    // The fault is armed before either reload starts. The second reload, begun at once, publishes
    // rows [a] a single time, while the first never calls its completion or shows its failure
    // message.
    faults.failQuery("dictation_log.id", 1);
    bool firstDone = false;
    model->reload([&] { firstDone = true; });
    test::PropertyLog log(*model);
    formatHistoryValues(log);
    reload();
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(ids(), QStringList{"a"});
    EXPECT_FALSE(model->statusMessage());
    EXPECT_FALSE(log.lines().contains("statusMessage=Couldn't load your history."));
    EXPECT_EQ(log.lines().count("rows=[a]"), 1);
}

// Destroying the model before its reload ends means the completion is never called, checked after
// 100 ms of event loop.
TEST_F(HistoryModelTest, AModelDestroyedMidReloadPublishesNothing) {
    log("a", 10, "x");
    bool called = false;
    model->reload([&] { called = true; });
    model.reset();
    test::spin(100ms);
    EXPECT_FALSE(called);
}

// A reload and a search each reset the list view once, and at every reset the view's row count
// already matches rows().
TEST_F(HistoryModelTest, TheListViewIsResetWithEachPublicationOfTheRows) {
    log("a", 10, "alpha", "firefox", "en", true, 4);
    log("b", 20, std::nullopt);
    int resets = 0;
    int published = 0;
    QObject::connect(model->rowList(), &QAbstractItemModel::modelReset, [&] {
        ++resets;
        EXPECT_EQ(model->rowList()->rowCount(), static_cast<int>(model->rows().size()));
    });
    QObject::connect(model.get(), &HistoryModel::rowsChanged, [&] { ++published; });
    reload();
    model->setSearchText("alp");
    model->applySearch();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(published, 2);

    HistoryListModel& list = *model->rowList();
    ASSERT_EQ(list.rowCount(), 1);
    const QModelIndex row = list.index(0);
    EXPECT_EQ(row.data(HistoryListModel::snippetRole), "alpha");
    EXPECT_EQ(row.data(HistoryListModel::wordCountRole).toLongLong(), 4);
    EXPECT_EQ(row.data(HistoryListModel::languageLabelRole), "English");
    EXPECT_TRUE(row.data(HistoryListModel::landedRole).toBool());
    model->setSearchText("");
    model->applySearch();
    // After the search is cleared, b, logged with no text or app, has no snippet or bundle id.
    // Index 2 is past the last row, so its data is invalid.
    EXPECT_FALSE(list.index(1).data(HistoryListModel::snippetRole).isValid());
    EXPECT_FALSE(list.index(1).data(HistoryListModel::appBundleIDRole).isValid());
    EXPECT_FALSE(list.index(2).data(HistoryListModel::idRole).isValid());
}
