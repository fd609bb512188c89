#include "Store/StoreSchema.h"

#include <SQLiteCpp/Database.h>
#include <string>

namespace halvoro::StoreSchema {

namespace {

// No IF NOT EXISTS: a file that already has one of these objects without the record of
// this migration is refused rather than silently adopted.
void initialSchema(SQLite::Database& db) {
    db.exec(
        "CREATE TABLE \"dictionary_entries\" (\n"
        "  \"id\" TEXT PRIMARY KEY,\n"
        "  \"phrase\" TEXT NOT NULL,\n"
        "  \"canonical\" TEXT NOT NULL,\n"
        "  \"phonetic_hint\" TEXT,\n"
        "  \"weight\" DOUBLE NOT NULL DEFAULT 1.0,\n"
        "  \"source\" TEXT NOT NULL,\n"
        "  \"created_at\" INTEGER NOT NULL,\n"
        "  \"updated_at\" INTEGER NOT NULL\n"
        ")");
    db.exec(
        "CREATE TABLE \"dictation_log\" (\n"
        "  \"id\" TEXT PRIMARY KEY,\n"
        "  \"created_at\" INTEGER NOT NULL,\n"
        "  \"app_bundle_id\" TEXT,\n"
        "  \"language\" TEXT,\n"
        "  \"raw_asr\" TEXT,\n"
        "  \"cleaned_text\" TEXT,\n"
        "  \"latency_ms\" INTEGER,\n"
        "  \"injection_strategy\" TEXT,\n"
        "  \"success\" INTEGER NOT NULL DEFAULT 0\n"
        ")");
    db.exec(
        "CREATE TABLE \"corrections\" (\n"
        "  \"id\" TEXT PRIMARY KEY,\n"
        "  \"dictation_id\" TEXT REFERENCES \"dictation_log\"(\"id\") ON DELETE CASCADE,\n"
        "  \"original_text\" TEXT NOT NULL,\n"
        "  \"corrected_text\" TEXT NOT NULL,\n"
        "  \"diff\" TEXT NOT NULL,\n"
        "  \"captured_at\" INTEGER NOT NULL\n"
        ")");
    db.exec("CREATE INDEX \"idx_corrections_dictation\" ON \"corrections\"(\"dictation_id\")");
    db.exec("CREATE INDEX \"idx_dictionary_phrase\" ON \"dictionary_entries\"(\"phrase\")");
}

// Keeps the oldest row of each group of phrases equal under SQLite's ASCII-only lower(),
// then enforces that uniqueness.
void dictionaryPhraseUnique(SQLite::Database& db) {
    db.exec(
        "DELETE FROM dictionary_entries\n"
        "WHERE rowid NOT IN (\n"
        "    SELECT MIN(rowid) FROM dictionary_entries GROUP BY lower(phrase)\n"
        ")");
    db.exec(
        "CREATE UNIQUE INDEX IF NOT EXISTS idx_dictionary_phrase_ci\n"
        "ON dictionary_entries(lower(phrase))");
}

void dictationMetrics(SQLite::Database& db) {
    db.exec("ALTER TABLE \"dictation_log\" ADD COLUMN \"duration_ms\" INTEGER");
    db.exec("ALTER TABLE \"dictation_log\" ADD COLUMN \"billable_words\" INTEGER");
}

// The history reads pages newest first, by time and by filter, and the dashboard asks
// whole-log totals and counts. Indexes make the pages and the time ranges cost what they
// return; the totals and the per-app and per-language counts are kept up to date by
// triggers, so neither grows with the log.
void dictationLogIndexes(SQLite::Database& db) {
    // Also covers the seven-day summary and word sum without reading the rows.
    db.exec(
        "CREATE INDEX \"idx_dictation_created\" ON \"dictation_log\"(\"created_at\", "
        "\"success\", \"billable_words\")");
    db.exec(
        "CREATE INDEX \"idx_dictation_app\" ON \"dictation_log\"(\"app_bundle_id\", "
        "\"created_at\")");
    db.exec(
        "CREATE INDEX \"idx_dictation_language\" ON \"dictation_log\"(\"language\", "
        "\"created_at\")");
    db.exec(
        "CREATE TABLE \"dictation_totals\" (\n"
        "  \"id\" INTEGER PRIMARY KEY CHECK (\"id\" = 1),\n"
        "  \"rows\" INTEGER NOT NULL,\n"
        "  \"landed\" INTEGER NOT NULL,\n"
        "  \"billable_words\" INTEGER NOT NULL,\n"
        "  \"duration_ms\" INTEGER NOT NULL\n"
        ")");
    db.exec(
        "INSERT INTO dictation_totals SELECT 1, COUNT(*), COALESCE(SUM(success), 0),\n"
        "  COALESCE(SUM(billable_words), 0), COALESCE(SUM(duration_ms), 0) FROM dictation_log");
    // kind is 'app' (key: a bundle identifier) or 'language' (key: a language code).
    db.exec(
        "CREATE TABLE \"dictation_counts\" (\n"
        "  \"kind\" TEXT NOT NULL,\n"
        "  \"key\" TEXT NOT NULL,\n"
        "  \"count\" INTEGER NOT NULL,\n"
        "  PRIMARY KEY (\"kind\", \"key\")\n"
        ") WITHOUT ROWID");
    db.exec(
        "INSERT INTO dictation_counts SELECT 'app', app_bundle_id, COUNT(*) FROM dictation_log\n"
        "  WHERE app_bundle_id IS NOT NULL GROUP BY app_bundle_id");
    db.exec(
        "INSERT INTO dictation_counts SELECT 'language', language, COUNT(*) FROM dictation_log\n"
        "  WHERE language IS NOT NULL GROUP BY language");
    const char* const add =
        "  UPDATE dictation_totals SET rows = rows + 1, landed = landed + NEW.success,\n"
        "    billable_words = billable_words + COALESCE(NEW.billable_words, 0),\n"
        "    duration_ms = duration_ms + COALESCE(NEW.duration_ms, 0);\n"
        "  INSERT INTO dictation_counts SELECT 'app', NEW.app_bundle_id, 1\n"
        "    WHERE NEW.app_bundle_id IS NOT NULL\n"
        "    ON CONFLICT (kind, key) DO UPDATE SET count = count + 1;\n"
        "  INSERT INTO dictation_counts SELECT 'language', NEW.language, 1\n"
        "    WHERE NEW.language IS NOT NULL\n"
        "    ON CONFLICT (kind, key) DO UPDATE SET count = count + 1;\n";
    const char* const remove =
        "  UPDATE dictation_totals SET rows = rows - 1, landed = landed - OLD.success,\n"
        "    billable_words = billable_words - COALESCE(OLD.billable_words, 0),\n"
        "    duration_ms = duration_ms - COALESCE(OLD.duration_ms, 0);\n"
        "  UPDATE dictation_counts SET count = count - 1\n"
        "    WHERE (kind = 'app' AND key = OLD.app_bundle_id)\n"
        "       OR (kind = 'language' AND key = OLD.language);\n"
        "  DELETE FROM dictation_counts WHERE count < 1 AND ((kind = 'app' AND key = "
        "OLD.app_bundle_id)\n"
        "       OR (kind = 'language' AND key = OLD.language));\n";
    db.exec(std::string("CREATE TRIGGER \"dictation_log_counted_insert\" AFTER INSERT ON "
                        "\"dictation_log\" BEGIN\n") +
            add + "END");
    db.exec(std::string("CREATE TRIGGER \"dictation_log_counted_delete\" AFTER DELETE ON "
                        "\"dictation_log\" BEGIN\n") +
            remove + "END");
    db.exec(std::string("CREATE TRIGGER \"dictation_log_counted_update\" AFTER UPDATE ON "
                        "\"dictation_log\" BEGIN\n") +
            remove + add + "END");
}

}  // namespace

void registerMigrations(DatabaseMigrator& migrator) {
    migrator.registerMigration(QString::fromLatin1(kInitialSchema), initialSchema);
    migrator.registerMigration(QString::fromLatin1(kDictionaryPhraseUnique),
                               dictionaryPhraseUnique);
    migrator.registerMigration(QString::fromLatin1(kDictationMetrics), dictationMetrics);
    migrator.registerMigration(QString::fromLatin1(kDictationLogIndexes), dictationLogIndexes);
}

}  // namespace halvoro::StoreSchema
