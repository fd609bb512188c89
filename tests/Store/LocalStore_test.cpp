/*
 * Tests LocalStore as a whole: where its default database lives, the two ways of clearing data,
 * retention by cutoff time and by row cap, and that a repository copy keeps working after the
 * store is released. The fixture opens a fresh in-memory store for each test and adds rows either
 * through repositories or in bulk through the store's write queue. hasDictation and hasCorrection
 * check single rows with raw SQL.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <QDir>

#include "Store/LocalStore.h"
#include "Store/RecordMapping.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

class LocalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = LocalStore::inMemory();
        ASSERT_TRUE(opened.has_value());
        store = *opened;
    }

    // Many rows at once, in one transaction: dictation i is created at `firstCreatedAt + i`.
    void addDictations(int count, std::int64_t firstCreatedAt, const QString& prefix = "d") {
        // One write closure runs the prepared insert for every row, and reset lets the same
        // statement be bound and run again for the next one.
        test::value(store->dbQueue->write([=](SQLite::Database& db) {
            SQLite::Statement insert(db, RecordMapping::insertStatement<DictationLogEntry>());
            for (int i = 0; i < count; ++i) {
                RecordMapping::Table<DictationLogEntry>::bind(
                    insert, test::logEntry(prefix + QString::number(i), firstCreatedAt + i));
                insert.exec();
                insert.reset();
            }
        }));
    }

    void addCorrection(const QString& id, std::optional<QString> dictation,
                       std::int64_t capturedAt) {
        test::value(store->corrections.insert(
            CorrectionEntry{id, std::move(dictation), "a", "b", "{}", capturedAt}));
    }

    bool hasDictation(const QString& id) {
        // True only when exactly one row has that id.
        return test::queryInteger(
                   *store->dbQueue,
                   "SELECT COUNT(*) FROM dictation_log WHERE id = '" + id.toStdString() + "'") == 1;
    }
    bool hasCorrection(const QString& id) {
        return test::queryInteger(*store->dbQueue, "SELECT COUNT(*) FROM corrections WHERE id = '" +
                                                       id.toStdString() + "'") == 1;
    }

    std::shared_ptr<LocalStore> store;
};

}  // namespace

// The path is XDG_DATA_HOME when set, otherwise ~/.local/share, with Halvoro/store.db under it.
TEST(LocalStorePlace, DefaultUrlIsStoreDbInTheHalvoroDataFolder) {
    const QUrl url = LocalStore::defaultURL();
    ASSERT_TRUE(url.isLocalFile());
    const QString expected =
        qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share") +
        "/Halvoro/store.db";
    EXPECT_EQ(url.toLocalFile(), expected);
}

// clearCapturedData empties the dictation log and every correction, attached or loose, but keeps
// the dictionary. wipeAll also empties the dictionary, and the writes afterwards show the tables
// still work.
TEST_F(LocalStoreTest, ClearCapturedDataKeepsTheDictionaryAndWipeAllEmptiesEverything) {
    test::value(store->dictionary.save(test::dictionaryEntry("okay", "OK")));
    addDictations(3, 100);
    addCorrection("attached", QString("d0"), 100);
    addCorrection("loose", std::nullopt, 100);

    test::value(store->clearCapturedData());
    EXPECT_EQ(test::value(store->dictationLog.count()), 0);
    EXPECT_EQ(test::value(store->corrections.count()), 0);
    EXPECT_EQ(test::value(store->dictionary.count()), 1);

    addDictations(2, 100);
    addCorrection("again", QString("d1"), 100);
    test::value(store->wipeAll());
    EXPECT_EQ(test::value(store->dictationLog.count()), 0);
    EXPECT_EQ(test::value(store->corrections.count()), 0);
    EXPECT_EQ(test::value(store->dictionary.count()), 0);
    // The schema is intact: the store still takes rows.
    test::value(store->dictionary.save(test::dictionaryEntry("okay", "OK")));
    addDictations(1, 100);
}

// applyRetention drops dictations created strictly before the cutoff, with their corrections
// through the cascade, and drops loose corrections captured before it. A correction of a kept
// dictation is still dropped when it is older itself.
TEST_F(LocalStoreTest, RetentionCutoffIsExclusiveAndCascadesToCorrections) {
    const std::int64_t cutoff = 1000;
    test::value(store->applyRetention(cutoff));  // empty store: nothing to do
    addDictations(1, cutoff - 1, "old");
    addDictations(1, cutoff, "edge");
    addCorrection("new-of-old", QString("old0"), cutoff + 50);  // goes with its dictation
    addCorrection("loose-new", std::nullopt, cutoff + 50);
    addCorrection("loose-edge", std::nullopt, cutoff);
    addCorrection("loose-old", std::nullopt, cutoff - 1);
    addCorrection("old-of-edge", QString("edge0"), cutoff - 1);  // old itself

    test::value(store->applyRetention(cutoff));
    EXPECT_FALSE(hasDictation("old0"));
    EXPECT_TRUE(hasDictation("edge0"));
    EXPECT_FALSE(hasCorrection("new-of-old"));
    EXPECT_TRUE(hasCorrection("loose-new"));
    EXPECT_TRUE(hasCorrection("loose-edge"));
    EXPECT_FALSE(hasCorrection("loose-old"));
    EXPECT_FALSE(hasCorrection("old-of-edge"));
}

// At exactly maxLogRows nothing is trimmed. Adding three rows older than all the others makes
// retention remove exactly those three, along with their corrections. d0, the oldest of the
// original rows, stays with its correction.
TEST_F(LocalStoreTest, RetentionCapsTheLogAtTenThousandOldestFirst) {
    ASSERT_EQ(LocalStore::maxLogRows, 10'000);
    addDictations(10'000, 5000);
    // Every row is created at 1000 or later, so a cutoff of 0 removes nothing by time and only the
    // cap acts.
    test::value(store->applyRetention(0));
    EXPECT_EQ(test::value(store->dictationLog.count()), 10'000);
    // trim to the same cap reports zero rows removed.
    EXPECT_EQ(test::value(store->dictationLog.trim(10'000)), 0);

    // Three more, all older than every existing row, each with a correction.
    addDictations(3, 1000, "extra");
    for (int i = 0; i < 3; ++i) {
        addCorrection(QString("c-extra%1").arg(i), QString("extra%1").arg(i), 99'999);
    }
    addCorrection("c-kept", QString("d0"), 99'999);
    test::value(store->applyRetention(0));
    EXPECT_EQ(test::value(store->dictationLog.count()), 10'000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(hasDictation(QString("extra%1").arg(i)));
        EXPECT_FALSE(hasCorrection(QString("c-extra%1").arg(i)));
    }
    EXPECT_TRUE(hasDictation("d0"));
    EXPECT_TRUE(hasCorrection("c-kept"));
    EXPECT_EQ(test::value(store->dictionary.count()), 0);
}

// A repository copied out of the store can still write and count after the store is released, so
// it holds its own share of the database connection.
TEST_F(LocalStoreTest, RepositoriesOutliveTheStoreAndKeepTheConnection) {
    DictationLogRepository log = store->dictationLog;
    store.reset();
    test::value(log.insert(test::logEntry("after", 1), true));
    EXPECT_EQ(test::value(log.count()), 1);
}
