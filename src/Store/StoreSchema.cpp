#include "Store/StoreSchema.h"

#include <SQLiteCpp/Database.h>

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

}  // namespace

void registerMigrations(DatabaseMigrator& migrator) {
    migrator.registerMigration(QString::fromLatin1(kInitialSchema), initialSchema);
    migrator.registerMigration(QString::fromLatin1(kDictionaryPhraseUnique),
                               dictionaryPhraseUnique);
    migrator.registerMigration(QString::fromLatin1(kDictationMetrics), dictationMetrics);
}

}  // namespace halvoro::StoreSchema
