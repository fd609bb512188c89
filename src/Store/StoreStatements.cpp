/*
 * Runs single delete and count statements on a caller's connection, binding at most one parameter
 * through RecordMapping. trimDictations takes its starting count from dictationCount, which reads
 * the trigger-kept total in dictation_totals rather than counting rows. The two therefore agree
 * only while that total is current.
 */
#include "Store/StoreStatements.h"

#include <SQLiteCpp/Statement.h>
#include <string>

#include "Store/RecordMapping.h"

namespace halvoro::StoreStatements {

namespace {

std::int64_t execute(SQLite::Statement& statement) {
    // exec returns how many rows the statement changed, and each delete passes that number back.
    return statement.exec();
}

}  // namespace

std::int64_t deleteAllCorrections(SQLite::Database& db) {
    SQLite::Statement statement(db, "DELETE FROM corrections");
    return execute(statement);
}

std::int64_t deleteCorrectionsOlderThan(SQLite::Database& db, std::int64_t cutoff) {
    SQLite::Statement statement(db, "DELETE FROM corrections WHERE captured_at < ?");
    RecordMapping::bindInteger(statement, 1, cutoff);
    return execute(statement);
}

std::int64_t deleteAllDictations(SQLite::Database& db) {
    SQLite::Statement statement(db, "DELETE FROM dictation_log");
    return execute(statement);
}

std::int64_t deleteDictationsOlderThan(SQLite::Database& db, std::int64_t cutoff) {
    SQLite::Statement statement(db, "DELETE FROM dictation_log WHERE created_at < ?");
    RecordMapping::bindInteger(statement, 1, cutoff);
    return execute(statement);
}

std::int64_t trimDictations(SQLite::Database& db, std::int64_t keep) {
    // With 105 rows and keep 100, excess is 5 and the five oldest go. If keep already covers the
    // count, excess is zero or below and no statement runs.
    const std::int64_t excess = dictationCount(db) - keep;
    if (excess < 1) {
        return 0;
    }
    // rowid breaks ties between equal created_at values, so which rows go is fixed.
    SQLite::Statement statement(
        db,
        "DELETE FROM dictation_log WHERE id IN "
        "(SELECT id FROM dictation_log ORDER BY created_at ASC, rowid LIMIT ?)");
    RecordMapping::bindInteger(statement, 1, excess);
    return execute(statement);
}

std::int64_t deleteAllDictionaryEntries(SQLite::Database& db) {
    SQLite::Statement statement(db, "DELETE FROM dictionary_entries");
    return execute(statement);
}

std::int64_t dictationCount(SQLite::Database& db) {
    SQLite::Statement statement(db, "SELECT rows FROM dictation_totals");
    // If dictation_totals has no row, the count is 0.
    return RecordMapping::fetchInteger(statement).value_or(0);
}

std::int64_t count(SQLite::Database& db, const char* table) {
    // table is pasted into the SQL text rather than bound, because a table name can't be a
    // parameter.
    SQLite::Statement statement(db, std::string("SELECT COUNT(*) FROM ") + table);
    return RecordMapping::fetchInteger(statement).value_or(0);
}

}  // namespace halvoro::StoreStatements
