#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "Store/DatabaseMigrator.h"
#include "Store/LocalStore.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

// Must match LocalStore's user-facing message character for character, since the tests compare it
// with EXPECT_EQ.
const char* const kOpenFailureMessage =
    "Couldn't open local storage. Some history and dictionary features may be unavailable.";

// Collects column 0 of every row as text, in the order the query returns them, and gives an empty
// list when there are no rows. Integer results come back as their decimal text, so COUNT(*) on an
// empty table reads as "0".
QStringList strings(SQLite::Database& db, const std::string& sql) {
    QStringList values;
    SQLite::Statement statement(db, sql);
    while (statement.executeStep()) {
        values.append(QString::fromStdString(statement.getColumn(0).getString()));
    }
    return values;
}

// Orders by cid, the declaration position, so comparisons check column order as well as names.
// Callers pass only literal table names.
QStringList columnsOf(SQLite::Database& db, const std::string& table) {
    return strings(db, "SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
}

// Sorting by name makes the lists independent of creation order. Excluding sqlite_ names drops
// SQLite's own objects, such as the automatic indexes behind each TEXT PRIMARY KEY, which would
// otherwise show up in every index list.
QStringList schemaObjects(SQLite::Database& db, const char* type) {
    return strings(db, std::string("SELECT name FROM sqlite_master WHERE type = '") + type +
                           "' AND name NOT LIKE 'sqlite_%' ORDER BY name");
}

// A file as the first released schema left it: migration 1 applied and recorded.
void writeVersionOneFile(const QString& path) {
    // OPEN_CREATE is needed because the file doesn't exist yet. The parent folder is not created
    // here, so callers run mkpath first.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE \"dictionary_entries\" (\"id\" TEXT PRIMARY KEY, \"phrase\" TEXT NOT NULL, "
        "\"canonical\" TEXT NOT NULL, \"phonetic_hint\" TEXT, \"weight\" DOUBLE NOT NULL DEFAULT "
        "1.0, \"source\" TEXT NOT NULL, \"created_at\" INTEGER NOT NULL, \"updated_at\" INTEGER "
        "NOT NULL)");
    db.exec(
        "CREATE TABLE \"dictation_log\" (\"id\" TEXT PRIMARY KEY, \"created_at\" INTEGER NOT "
        "NULL, \"app_bundle_id\" TEXT, \"language\" TEXT, \"raw_asr\" TEXT, \"cleaned_text\" "
        "TEXT, \"latency_ms\" INTEGER, \"injection_strategy\" TEXT, \"success\" INTEGER NOT NULL "
        "DEFAULT 0)");
    db.exec(
        "CREATE TABLE \"corrections\" (\"id\" TEXT PRIMARY KEY, \"dictation_id\" TEXT REFERENCES "
        "\"dictation_log\"(\"id\") ON DELETE CASCADE, \"original_text\" TEXT NOT NULL, "
        "\"corrected_text\" TEXT NOT NULL, \"diff\" TEXT NOT NULL, \"captured_at\" INTEGER NOT "
        "NULL)");
    db.exec("CREATE INDEX \"idx_corrections_dictation\" ON \"corrections\"(\"dictation_id\")");
    db.exec("CREATE INDEX \"idx_dictionary_phrase\" ON \"dictionary_entries\"(\"phrase\")");
    // Creating the migrator's own table and recording v1 in it makes the next open skip migration
    // 1 and run only the later ones, as it would on a file left by that schema.
    db.exec(std::string("CREATE TABLE ") + DatabaseMigrator::kTableName +
            " (identifier TEXT NOT NULL PRIMARY KEY)");
    db.exec(std::string("INSERT INTO ") + DatabaseMigrator::kTableName +
            " VALUES ('v1_initial_schema')");
    // Rowids follow insert order, a=1 to d=4. 'Foo' and 'foo' differ only in ASCII case, 'Ärger'
    // and 'ärger' only in non-ASCII case, so the later migrations show which kind of duplicate
    // gets removed.
    db.exec(
        "INSERT INTO dictionary_entries (id, phrase, canonical, source, created_at, updated_at) "
        "VALUES ('a', 'Foo', 'FOO', 'manual', 1, 1), ('b', 'foo', 'fu', 'manual', 2, 2), "
        "('c', 'Ärger', 'Ä', 'manual', 3, 3), ('d', 'ärger', 'ä', 'manual', 4, 4)");
    // One log row written before the later columns existed. Its language and success value are
    // what the migrated counts and rates are checked against.
    db.exec(
        "INSERT INTO dictation_log (id, created_at, app_bundle_id, language, success) VALUES "
        "('old', 10, 'org.example.Old', 'en', 1)");
}

// QTemporaryDir deletes its folder when the test ends, so no test sees another's store file.
class MigrationsTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // The Halvoro subfolder does not exist until a test or LocalStore::open creates it.
    QString path() const { return dir.filePath(QStringLiteral("Halvoro/store.db")); }
    QUrl url() const { return QUrl::fromLocalFile(path()); }
};

}  // namespace

// A brand-new file must end up with every table, index, trigger and column, and a second open of
// that file must find all migrations recorded and run none.
TEST_F(MigrationsTest, NewFileGetsTheWholeSchemaAndASecondOpenRunsNothing) {
    {
        // The inner block ends the store before the raw connection below reads the same file.
        auto store = LocalStore::open(url());
        ASSERT_TRUE(store.has_value()) << store.error().debugDetail.toStdString();
    }
    {
        SQLite::Database db(path().toStdString());
        // Two tables beyond the three of migration 1, plus the migrator's bookkeeping table.
        EXPECT_EQ(
            schemaObjects(db, "table"),
            (QStringList{"corrections", "dictation_counts", "dictation_log", "dictation_totals",
                         "dictionary_entries", DatabaseMigrator::kTableName}));
        EXPECT_EQ(schemaObjects(db, "index"),
                  (QStringList{"idx_corrections_dictation", "idx_dictation_app",
                               "idx_dictation_created", "idx_dictation_language",
                               "idx_dictionary_phrase", "idx_dictionary_phrase_ci"}));
        // Three triggers on dictation_log, one for each kind of write.
        EXPECT_EQ(schemaObjects(db, "trigger"),
                  (QStringList{"dictation_log_counted_delete", "dictation_log_counted_insert",
                               "dictation_log_counted_update"}));
        // Four identifiers in registration order; the in-memory test below expects the same count
        // of rows.
        EXPECT_EQ(*DatabaseMigrator::appliedIdentifiers(db),
                  (QStringList{"v1_initial_schema", "v2_dictionary_phrase_unique",
                               "v3_dictation_metrics", "v4_dictation_log_indexes"}));
        // duration_ms and billable_words come after success because the later migration appends
        // them with ALTER TABLE.
        EXPECT_EQ(columnsOf(db, "dictation_log"),
                  (QStringList{"id", "created_at", "app_bundle_id", "language", "raw_asr",
                               "cleaned_text", "latency_ms", "injection_strategy", "success",
                               "duration_ms", "billable_words"}));
        EXPECT_EQ(columnsOf(db, "dictionary_entries"),
                  (QStringList{"id", "phrase", "canonical", "phonetic_hint", "weight", "source",
                               "created_at", "updated_at"}));
        EXPECT_EQ(columnsOf(db, "corrections"),
                  (QStringList{"id", "dictation_id", "original_text", "corrected_text", "diff",
                               "captured_at"}));
    }
    // Migration 1 has no IF NOT EXISTS, so running it again would fail this open.
    auto again = LocalStore::open(url());
    ASSERT_TRUE(again.has_value()) << again.error().debugDetail.toStdString();
}

// A file that already has migration 1 recorded must get migrations 2 to 4 while keeping its rows,
// except the duplicate phrase that differs only in ASCII case.
TEST_F(MigrationsTest, VersionOneFileGetsTheMissingMigrationsAndLosesOnlyAsciiCaseDuplicates) {
    // writeVersionOneFile doesn't create the folder itself.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Halvoro")));
    writeVersionOneFile(path());
    auto store = LocalStore::open(url());
    ASSERT_TRUE(store.has_value()) << store.error().debugDetail.toStdString();
    // test::value records a failure and yields an empty list if the call fails, so the comparison
    // below then fails too.
    const auto entries = test::value((*store)->dictionary.all());
    QStringList phrases;
    for (const auto& entry : entries) {
        phrases.append(entry.id + ":" + entry.phrase);
    }
    // Foo/foo: the row with the smallest rowid stays. Ä is outside lower()'s A to Z.
    EXPECT_EQ(phrases, (QStringList{"a:Foo", "c:Ärger", "d:ärger"}));
    const auto log = test::value((*store)->dictationLog.recent(10));
    ASSERT_EQ(log.size(), 1u);
    // Columns added by a migration hold NULL for rows that already existed, and read back as
    // nullopt.
    EXPECT_EQ(log[0].durationMs, std::nullopt);
    EXPECT_EQ(log[0].billableWords, std::nullopt);
    EXPECT_TRUE(log[0].success);
    // The kept totals and counts start from the rows the file already had.
    EXPECT_EQ(test::value((*store)->dictationLog.count()), 1);
    // One successful row out of one gives a rate of exactly 1.0.
    EXPECT_EQ(test::value((*store)->dictationLog.successRate()), std::optional<double>(1.0));
    EXPECT_EQ(test::value((*store)->dictationLog.distinctApps()), QStringList{"org.example.Old"});
    EXPECT_EQ(test::value((*store)->dictationLog.languageCounts()),
              (std::vector<UsageCount>{{"en", 1}}));
}

// A migration that fails halfway must leave none of its own changes, keep every migration
// committed before it, and turn into a storeUnavailable error.
TEST_F(MigrationsTest, FailingMigrationRollsBackWholeKeepsEarlierOnesAndReportsStoreUnavailable) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Halvoro")));
    writeVersionOneFile(path());
    {
        // Migration 3's first column would be added, its second clashes.
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // With billable_words already present, migration 3 adds duration_ms and then stops on
        // "duplicate column name", so the test can see whether that first, successful step was
        // undone.
        db.exec("ALTER TABLE dictation_log ADD COLUMN billable_words INTEGER");
    }
    auto store = LocalStore::open(url());
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error().code, ZemError::Code::storeUnavailable);
    EXPECT_EQ(store.error().userMessage, QString::fromUtf8(kOpenFailureMessage));
    // The debug detail starts with a fixed prefix and the store's path, followed by SQLite's own
    // error text.
    const QString prefix = "LocalStore open/migrate failed at " + path() + ": ";
    EXPECT_TRUE(store.error().debugDetail.startsWith(prefix))
        << store.error().debugDetail.toStdString();
    EXPECT_TRUE(store.error().debugDetail.contains("duplicate column name"));

    SQLite::Database db(path().toStdString());
    // Migration 2 committed and was recorded before migration 3 failed; migrations 3 and 4 are not
    // recorded.
    EXPECT_EQ(*DatabaseMigrator::appliedIdentifiers(db),
              (QStringList{"v1_initial_schema", "v2_dictionary_phrase_unique"}));
    // The column migration 3 did add is gone, so the migration was rolled back as a whole.
    EXPECT_FALSE(columnsOf(db, "dictation_log").contains("duration_ms"));
    // Migration 2's removal of 'foo' (rowid 2) stays committed even though a later migration
    // failed.
    EXPECT_EQ(strings(db, "SELECT phrase FROM dictionary_entries ORDER BY rowid"),
              (QStringList{"Foo", "Ärger", "ärger"}));
}

// A database from elsewhere must make the first migration fail and must come through byte for
// byte, with no extra files beside it.
TEST_F(MigrationsTest, ForeignDatabaseFailsTheFirstMigrationAndKeepsItsBytes) {
    // Another program's database, sharing a table name with ours.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Halvoro")));
    {
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // An existing dictation_log makes migration 1's CREATE TABLE fail with "already exists".
        db.exec("CREATE TABLE dictation_log (id TEXT, words INTEGER)");
        db.exec("CREATE TABLE notes (body TEXT)");
        db.exec("INSERT INTO dictation_log VALUES ('x', 3)");
        db.exec("INSERT INTO notes VALUES ('keep me')");
    }
    // Reads the whole file, or gives empty data if it can't be opened; the non-empty assertion
    // below keeps that case from comparing as equal.
    const auto bytes = [&] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    auto store = LocalStore::open(url());
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error().code, ZemError::Code::storeUnavailable);
    EXPECT_TRUE(store.error().debugDetail.contains("already exists"));
    // The failed open changed no byte of the file.
    EXPECT_EQ(bytes(), before);
    // Only the store file remains in the folder, so no journal or other file was left behind.
    EXPECT_EQ(QDir(dir.filePath("Halvoro")).entryList(QDir::Files), QStringList{"store.db"});
    SQLite::Database db(path().toStdString());
    // Neither migration 1's tables nor the migrator's own table survived the rollback.
    EXPECT_EQ(schemaObjects(db, "table"), (QStringList{"dictation_log", "notes"}));
    EXPECT_TRUE(DatabaseMigrator::appliedIdentifiers(db)->isEmpty());
}

// A file that is not a SQLite database must fail the open and keep its exact contents, with no
// other files created next to it.
TEST_F(MigrationsTest, FileThatIsNotADatabaseKeepsItsBytes) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Halvoro")));
    const QByteArray notes("These are my notes, not a database.\n");
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notes.repeated(200));
    }
    auto store = LocalStore::open(url());
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error().code, ZemError::Code::storeUnavailable);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes.repeated(200));
    EXPECT_EQ(QDir(dir.filePath("Halvoro")).entryList(QDir::Files), QStringList{"store.db"});
}

// When the store's folder cannot be created, the error must still be storeUnavailable with the
// same user message and the path in its detail.
TEST_F(MigrationsTest, UnwritableFolderReportsStoreUnavailableNamingThePath) {
    // The store's parent folder can't be created where a regular file stands.
    QFile blocker(dir.filePath("Halvoro"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = LocalStore::open(url());
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error().code, ZemError::Code::storeUnavailable);
    EXPECT_EQ(store.error().userMessage, QString::fromUtf8(kOpenFailureMessage));
    EXPECT_TRUE(
        store.error().debugDetail.startsWith("LocalStore open/migrate failed at " + path() + ": "))
        << store.error().debugDetail.toStdString();
    // The open did not remove or replace the file that blocked the folder.
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

// Opening into a folder that already exists must succeed and leave the other files in it alone.
TEST_F(MigrationsTest, ExistingFolderIsUsedAsItIs) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Halvoro")));
    QFile other(dir.filePath("Halvoro/keep.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("x");
    other.close();
    ASSERT_TRUE(LocalStore::open(url()).has_value());
    EXPECT_TRUE(QFile::exists(other.fileName()));
}

// A migration that leaves a foreign key violation must fail with SQLITE_CONSTRAINT, roll back its
// own writes, stop later migrations from running, and switch enforcement back on.
TEST(DatabaseMigrator, ForeignKeyViolationFailsTheMigrationAndRestoresEnforcement) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    // Enforcement is on before migrating, so the last check shows the migrator restored it after
    // turning it off.
    db.exec("PRAGMA foreign_keys = ON");
    DatabaseMigrator migrator;
    migrator.registerMigration("parent", [](SQLite::Database& d) {
        d.exec("CREATE TABLE parent (id TEXT PRIMARY KEY)");
        d.exec("CREATE TABLE child (parent_id TEXT REFERENCES parent(id))");
    });
    // The inserted child row points at no parent, so the violation shows up only when the migrator
    // checks foreign keys after the migration has run.
    migrator.registerMigration("orphan", [](SQLite::Database& d) {
        d.exec("INSERT INTO child VALUES ('nobody')");  // allowed while enforcement is off
    });
    migrator.registerMigration("later",
                               [](SQLite::Database& d) { d.exec("CREATE TABLE later (x)"); });
    auto result = migrator.migrate(db);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, SQLITE_CONSTRAINT);
    // Only "parent" is recorded: "orphan" failed, and "later" never ran.
    EXPECT_EQ(*DatabaseMigrator::appliedIdentifiers(db), QStringList{"parent"});
    // The orphan row was rolled back along with its migration.
    EXPECT_EQ(strings(db, "SELECT COUNT(*) FROM child"), QStringList{"0"});
    EXPECT_EQ(strings(db, "PRAGMA foreign_keys"), QStringList{"1"});
    // No table named later exists, so the migrator stopped at the first failure.
    EXPECT_EQ(strings(db, "SELECT name FROM sqlite_master WHERE name = 'later'"), QStringList{});
}

// An in-memory store runs the same migrations as a file store and starts with no dictionary rows.
TEST(LocalStoreInMemory, OpensMigratedAndEmpty) {
    auto store = LocalStore::inMemory();
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(test::value((*store)->dictionary.count()), 0);
    // The query goes through the store's own queue, because a ":memory:" database can only be
    // reached through the connection that created it.
    EXPECT_EQ(test::queryInteger(*(*store)->dbQueue, std::string("SELECT COUNT(*) FROM ") +
                                                         DatabaseMigrator::kTableName),
              4);
}
