/*
 * Tests DictationLogRepository on a fresh in-memory LocalStore for each fixture test. Entries are
 * inserted with or without their texts and read back through the filtered listings, the summary,
 * the totals, the per-key counts and active days in the local time zone. Several tests compare the
 * repository's answers with direct SQL over dictation_log, including after updates, deletions,
 * retention and clearing. They also change TZ and restore it afterwards. A final test checks how
 * DictationSummary::landedPercent rounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Store/DictationSummary.h"
#include "Store/LocalStore.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

class DictationLogRepositoryTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE ends the test early if the store cannot be opened, before store is used.
    void SetUp() override {
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
    }
    const DictationLogRepository& log() const { return store->dictationLog; }

    // Words and duration are absent unless given. The entry is always inserted with its texts
    // retained.
    void add(const QString& id, std::int64_t createdAt, std::optional<QString> app,
             std::optional<QString> language, bool success, std::optional<std::int64_t> words = {},
             std::optional<std::int64_t> durationMs = {}) {
        DictationLogEntry entry = test::logEntry(id, createdAt);
        entry.appBundleID = std::move(app);
        entry.language = std::move(language);
        entry.success = success;
        entry.billableWords = words;
        entry.durationMs = durationMs;
        test::value(log().insert(entry, true));
    }

    // The ids keep the order the repository returned, so tests can compare ordering as well as
    // membership.
    QStringList ids(const std::vector<DictationLogEntry>& entries) {
        QStringList out;
        for (const auto& entry : entries) {
            out.append(entry.id);
        }
        return out;
    }

    std::shared_ptr<LocalStore> store;
};

}  // namespace

TEST_F(DictationLogRepositoryTest, InsertStoresTextsOnlyWhenRetained) {
    DictationLogEntry full{
        "full", 50, "com.example.Mail", "de", "raw text", "Clean text", 7, "keystroke", true,
        1200,   2};
    DictationLogEntry hidden = full;
    hidden.id = "hidden";
    test::value(log().insert(full, true));
    // This entry is inserted with retention off, so only its raw and cleaned texts should come
    // back empty.
    test::value(log().insert(hidden, false));
    DictationLogEntry bare{"bare", 40};  // every optional absent, success false
    test::value(log().insert(bare, true));

    // The bare entry, created at 40, is older than the other two, so it comes last.
    const auto rows = test::value(log().recent(10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], full);
    DictationLogEntry expectedHidden = hidden;
    expectedHidden.rawAsr.reset();
    expectedHidden.cleanedText.reset();
    EXPECT_EQ(rows[1], expectedHidden);
    EXPECT_EQ(rows[2], bare);
    EXPECT_EQ(test::queryInteger(*store->dbQueue,
                                 "SELECT COUNT(*) FROM dictation_log WHERE id = 'bare' AND "
                                 "app_bundle_id IS NULL AND latency_ms IS NULL AND success = 0"),
              1);

    // Inserting the same id again fails on the primary key and leaves the count at 3.
    auto duplicate = test::await(log().insert(full, true));
    ASSERT_FALSE(duplicate.has_value());
    EXPECT_EQ(duplicate.error().extendedCode, SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_EQ(test::value(log().count()), 3);
}

TEST_F(DictationLogRepositoryTest, EntriesApplyEachFilterWithInclusiveBoundsNewestFirst) {
    add("a", 100, "app.one", "en", true);
    add("b", 200, "app.two", "de", true);
    add("c", 300, "app.one", "de", false);
    add("d", 400, std::nullopt, std::nullopt, true);
    // The app name "App.One" differs from "app.one" only by case, which exercises the
    // case-sensitive app filter.
    add("e", 500, "App.One", "en", true);

    struct Case {
        std::optional<QString> app;
        std::optional<QString> language;
        std::optional<std::int64_t> since;
        std::optional<std::int64_t> until;
        std::int64_t limit;
        QStringList expected;
    };
    // A limit of 2 keeps the newest two rows. A since of 501 is past the newest row, at 500, so
    // nothing is returned.
    const std::vector<Case> cases = {
        {{}, {}, {}, {}, 50, {"e", "d", "c", "b", "a"}},
        {{}, {}, {}, {}, 2, {"e", "d"}},
        {"app.one", {}, {}, {}, 50, {"c", "a"}},  // exact, case-sensitive
        {{}, "de", {}, {}, 50, {"c", "b"}},
        {"app.one", "de", {}, {}, 50, {"c"}},
        {{}, {}, 200, 400, 50, {"d", "c", "b"}},  // both bounds inclusive
        {{}, {}, 501, {}, 50, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(test::value(log().entries(c.app, c.language, c.since, c.until, c.limit))),
                  c.expected)
            << c.app.value_or("-").toStdString() << " " << c.language.value_or("-").toStdString();
    }
}

TEST_F(DictationLogRepositoryTest, EmptyLogGivesZerosAbsentRateAndEmptyLists) {
    // The summary holds a total and a landed count, both zero here.
    EXPECT_EQ(test::value(log().summary(std::nullopt)), (DictationSummary{0, 0}));
    EXPECT_EQ(test::value(log().totalBillableWords()), 0);
    EXPECT_EQ(test::value(log().billableWordsSince(0)), 0);
    EXPECT_EQ(test::value(log().totalDurationMs()), 0);
    // An empty log gives no rate at all, not a rate of zero, so no division by zero ever takes
    // place.
    EXPECT_EQ(test::value(log().successRate()), std::nullopt);
    EXPECT_TRUE(test::value(log().topApps(5)).empty());
    EXPECT_TRUE(test::value(log().languageCounts()).empty());
    EXPECT_TRUE(test::value(log().distinctApps()).isEmpty());
    EXPECT_TRUE(test::value(log().distinctLanguages()).isEmpty());
    EXPECT_EQ(test::value(log().activeDays(0)), 0);
}

TEST_F(DictationLogRepositoryTest, StatisticsCountNullKeysInTotalsButNotInGroups) {
    add("a", 100, "app.b", "en", true, 10, 1000);
    add("b", 200, "app.a", "de", false, std::nullopt, 500);
    add("c", 300, std::nullopt, std::nullopt, true, 5, std::nullopt);

    // Without a bound the summary counts all three rows, two of them successful. From 200 on it
    // counts b and c, and only c succeeded.
    EXPECT_EQ(test::value(log().summary(std::nullopt)), (DictationSummary{3, 2}));
    EXPECT_EQ(test::value(log().summary(200)), (DictationSummary{2, 1}));
    EXPECT_EQ(test::value(log().totalBillableWords()), 15);
    // Since 300 only c counts, adding its 5 words. The totals simply skip missing values: 1000 +
    // 500 for duration.
    EXPECT_EQ(test::value(log().billableWordsSince(300)), 5);
    EXPECT_EQ(test::value(log().totalDurationMs()), 1500);
    EXPECT_DOUBLE_EQ(test::value(log().successRate()).value_or(-1), 2.0 / 3.0);
    // Equal counts: bundle identifiers ascending.
    EXPECT_EQ(test::value(log().topApps(5)), (std::vector<UsageCount>{{"app.a", 1}, {"app.b", 1}}));
    // Row c has no language, so it appears in no group, though it still counts in the totals
    // above.
    EXPECT_EQ(test::value(log().languageCounts()), (std::vector<UsageCount>{{"de", 1}, {"en", 1}}));
    EXPECT_EQ(test::value(log().distinctApps()), (QStringList{"app.a", "app.b"}));
    EXPECT_EQ(test::value(log().distinctLanguages()), (QStringList{"de", "en"}));
}

TEST_F(DictationLogRepositoryTest, TopAppsRanksByCountAndHonoursTheLimit) {
    int n = 0;
    // app.g used 7 times, app.f 6, ..., app.a once.
    for (char app = 'a'; app <= 'g'; ++app) {
        for (int i = 0; i <= app - 'a'; ++i) {
            ++n;
            // n runs from 1 to 28, the sum of 1 through 7, which gives each row its own id and
            // time. A limit of 5 leaves out app.b and app.a.
            add(QString("r%1").arg(n), n, QString("app.%1").arg(QChar(app)), "en", true);
        }
    }
    EXPECT_EQ(test::value(log().topApps(5)),
              (std::vector<UsageCount>{
                  {"app.g", 7}, {"app.f", 6}, {"app.e", 5}, {"app.d", 4}, {"app.c", 3}}));
}

TEST_F(DictationLogRepositoryTest, ActiveDaysFollowTheLocalTimeZone) {
    const QByteArray savedTz = qgetenv("TZ");
    // 2024-01-01 23:30 UTC and 2024-01-02 00:30 UTC.
    add("late", 1704151800, "app", "en", true);
    add("early", 1704155400, "app", "en", true);
    qputenv("TZ", "UTC");
    // tzset makes the C library read TZ again, so activeDays sees the new local zone.
    tzset();
    // In UTC the two rows fall on different dates.
    EXPECT_EQ(test::value(log().activeDays(0)), 2);
    qputenv("TZ", "XXX-2");  // two hours east of UTC: both fall on 2 January
    tzset();
    EXPECT_EQ(test::value(log().activeDays(0)), 1);
    // A since equal to the early row's time still includes it. One second later excludes both
    // rows.
    EXPECT_EQ(test::value(log().activeDays(1704155400)), 1);
    EXPECT_EQ(test::value(log().activeDays(1704155401)), 0);
    // TZ is restored, or unset if it was unset, so later tests run in the original zone.
    if (savedTz.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", savedTz);
    }
    tzset();
}

TEST_F(DictationLogRepositoryTest, DeletionsReportTheirCounts) {
    for (int i = 0; i < 5; ++i) {
        add(QString("r%1").arg(i), 100 + i, "app", "en", true);
    }
    // Only r0, at 100, is older than 101. r1, at exactly 101, stays.
    EXPECT_EQ(test::value(log().deleteOlderThan(101)), 1);  // strictly older
    EXPECT_EQ(test::value(log().trim(5)), 0);
    // Four rows remain: trim(5) removes nothing, while trim(2) keeps r4 and r3 and removes r2 and
    // r1.
    EXPECT_EQ(test::value(log().trim(2)), 2);
    EXPECT_EQ(ids(test::value(log().recent(10))), (QStringList{"r4", "r3"}));
    EXPECT_EQ(test::value(log().deleteAll()), 2);
    EXPECT_EQ(test::value(log().count()), 0);
}

// The totals and per-key counts the dashboard reads are kept by the store as rows come and
// go; after every kind of change they must equal what scanning the table gives.
TEST_F(DictationLogRepositoryTest, KeptTotalsAndCountsFollowEveryChangeOfTheLog) {
    const auto expectMatchesScan = [this](const char* after) {
        // SCOPED_TRACE labels each failure with the change that came before it.
        SCOPED_TRACE(after);
        const DatabaseQueue& queue = *store->dbQueue;
        EXPECT_EQ(test::value(log().count()),
                  test::queryInteger(queue, "SELECT COUNT(*) FROM dictation_log"));
        EXPECT_EQ(test::value(log().totalBillableWords()),
                  test::queryInteger(queue,
                                     "SELECT COALESCE(SUM(billable_words), 0) FROM dictation_log"));
        EXPECT_EQ(
            test::value(log().totalDurationMs()),
            test::queryInteger(queue, "SELECT COALESCE(SUM(duration_ms), 0) FROM dictation_log"));
        const std::int64_t rows = test::queryInteger(queue, "SELECT COUNT(*) FROM dictation_log");
        const std::int64_t landed =
            test::queryInteger(queue, "SELECT COUNT(*) FROM dictation_log WHERE success = 1");
        const auto rate = test::value(log().successRate());
        if (rows == 0) {
            EXPECT_FALSE(rate.has_value());
        } else {
            ASSERT_TRUE(rate.has_value());
            EXPECT_DOUBLE_EQ(*rate, static_cast<double>(landed) / static_cast<double>(rows));
        }
        // The query groups the rows the same way topApps and languageCounts are expected to: nulls
        // are left out, counts descend, and ties go by key ascending.
        const auto grouped = [&queue](std::string column) {
            return test::value(queue.read([column](SQLite::Database& db) {
                std::vector<UsageCount> counts;
                SQLite::Statement statement(
                    db, "SELECT " + column + ", COUNT(*) AS c FROM dictation_log WHERE " + column +
                            " IS NOT NULL GROUP BY " + column + " ORDER BY c DESC, " + column);
                while (statement.executeStep()) {
                    counts.push_back(
                        UsageCount{QString::fromStdString(statement.getColumn(0).getString()),
                                   statement.getColumn(1).getInt64()});
                }
                return counts;
            }));
        };
        const auto apps = grouped("app_bundle_id");
        const auto languages = grouped("language");
        // A limit of 100 is larger than the number of distinct apps, so the whole grouping is
        // compared.
        EXPECT_EQ(test::value(log().topApps(100)), apps);
        EXPECT_EQ(test::value(log().languageCounts()), languages);
        QStringList appKeys;
        for (const auto& count : apps) {
            appKeys.append(count.key);
        }
        // Keys are sorted because the distinct lists are expected in ascending order, not in count
        // order.
        appKeys.sort();
        EXPECT_EQ(test::value(log().distinctApps()), appKeys);
        QStringList languageKeys;
        for (const auto& count : languages) {
            languageKeys.append(count.key);
        }
        languageKeys.sort();
        EXPECT_EQ(test::value(log().distinctLanguages()), languageKeys);
    };
    expectMatchesScan("nothing logged");
    for (int i = 0; i < 12; ++i) {
        // The moduli spread missing values unevenly: no app for i = 0, 4 and 8, no language for 0,
        // 5 and 10, failure when i is a multiple of 3, no words for 0 and 6, and no duration for 0
        // and 7. r0 lacks every optional field and failed.
        add(QString("r%1").arg(i), 100 + i,
            i % 4 == 0 ? std::nullopt : std::optional<QString>(QString("app.%1").arg(i % 3)),
            i % 5 == 0 ? std::nullopt : std::optional<QString>(i % 2 ? "en" : "de"), i % 3 != 0,
            i % 6 == 0 ? std::nullopt : std::optional<std::int64_t>(i * 10),
            i % 7 == 0 ? std::nullopt : std::optional<std::int64_t>(i * 1000));
    }
    expectMatchesScan("inserts");
    // This change goes straight to the table, bypassing the repository, so the kept totals must
    // also follow writes made in SQL.
    test::execute(*store->dbQueue,
                  "UPDATE dictation_log SET app_bundle_id = 'app.new', language = NULL, "
                  "success = 1 - success, billable_words = 5 WHERE id IN ('r1', 'r4')");
    expectMatchesScan("an update");
    // This removes r0, r1 and r2, created at 100 through 102.
    test::value(log().deleteOlderThan(103));
    expectMatchesScan("deleting older rows");
    test::value(log().trim(5));
    expectMatchesScan("trimming");
    test::value(store->applyRetention(105));
    expectMatchesScan("retention");
    test::value(store->clearCapturedData());
    expectMatchesScan("clearing");
    // A row logged after clearing checks that the kept values start again from empty.
    add("again", 200, "app.0", "en", true, 3, 60'000);
    expectMatchesScan("logging after clearing");
}

// The count goes one day to the next instead of row by row; across months of rows and in
// zones with and without daylight saving time it must give what counting distinct local dates
// of every row gives.
TEST_F(DictationLogRepositoryTest, ActiveDaysMatchDistinctLocalDatesOverMonths) {
    const QByteArray savedTz = qgetenv("TZ");
    std::int64_t at = 1'696'000'000;  // late September 2023, around several clock changes
    for (int i = 0; i < 400; ++i) {
        // Irregular gaps from minutes to days, so some days have no row.
        at += 300 + (i * 7919) % 200'000;
        add(QString("r%1").arg(i), at, "app", "en", true);
    }
    for (const char* zone : {"UTC", "Europe/Berlin", "Pacific/Auckland", "America/Santiago",
                             "Asia/Kolkata", "Australia/Lord_Howe"}) {
        qputenv("TZ", zone);
        tzset();
        // The bound at equals the last row's time, so only that row's day counts. The bound at + 1
        // is after every row, so the count must be 0.
        for (std::int64_t since : {std::int64_t{0}, std::int64_t{1'697'000'000},
                                   std::int64_t{1'700'000'000}, at, at + 1}) {
            SCOPED_TRACE(std::string(zone) + " since " + std::to_string(since));
            EXPECT_EQ(test::value(log().activeDays(since)),
                      test::queryInteger(
                          *store->dbQueue,
                          "SELECT COUNT(DISTINCT date(created_at, 'unixepoch', 'localtime')) "
                          "FROM dictation_log WHERE created_at >= " +
                              std::to_string(since)));
        }
    }
    // TZ is restored, or unset if it was unset, so later tests run in the original zone.
    if (savedTz.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", savedTz);
    }
    tzset();
}

TEST(DictationSummary, LandedPercentRoundsHalvesAwayFromZero) {
    struct Case {
        std::int64_t total, landed, percent;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, 0}, {8, 1, 13}, {3, 2, 67}, {200, 1, 1}, {2, 1, 50}, {1, 1, 100}, {-1, 0, 0}}) {
        EXPECT_EQ((DictationSummary{c.total, c.landed}.landedPercent()), c.percent)
            << c.total << "/" << c.landed;
    }
}
