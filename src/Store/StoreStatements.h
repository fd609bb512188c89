#pragma once

#include <SQLiteCpp/Database.h>
#include <cstdint>

// Statements shared by a repository and the store's whole-store operations. Each runs on
// the caller's connection inside the caller's transaction and returns the number of rows
// it deleted.
namespace halvoro::StoreStatements {

std::int64_t deleteAllCorrections(SQLite::Database& db);
std::int64_t deleteCorrectionsOlderThan(SQLite::Database& db, std::int64_t cutoff);
std::int64_t deleteAllDictations(SQLite::Database& db);
// The cascade removes the corrections of the deleted dictations.
std::int64_t deleteDictationsOlderThan(SQLite::Database& db, std::int64_t cutoff);
// Deletes the oldest dictations by created_at until at most `keep` remain.
std::int64_t trimDictations(SQLite::Database& db, std::int64_t keep);
std::int64_t deleteAllDictionaryEntries(SQLite::Database& db);
std::int64_t count(SQLite::Database& db, const char* table);
// The dictation log's row count as its triggers keep it, without walking the table.
std::int64_t dictationCount(SQLite::Database& db);

}  // namespace halvoro::StoreStatements
