/*
 * Wraps each operation on the corrections table in a DatabaseCall that does nothing until it is
 * started. Writes go through the queue's write path and reads through its read path. Each lambda
 * captures its arguments by value, so they outlive the caller's stack frame until the queued work
 * runs. Row mapping and shared statements come from RecordMapping and StoreStatements; only the
 * candidate query and the per-dictation query are written out here.
 */
#include "Store/CorrectionRepository.h"

#include <SQLiteCpp/Statement.h>

#include "Store/RecordMapping.h"
#include "Store/StoreStatements.h"

namespace halvoro {

CorrectionRepository::CorrectionRepository(std::shared_ptr<DatabaseQueue> queue)
    : dbQueue_(std::move(queue)) {}

DatabaseCall<void> CorrectionRepository::insert(CorrectionEntry entry) const {
    // The entry is moved into the lambda so it survives until the queued work runs.
    return dbQueue_->write(
        [entry = std::move(entry)](SQLite::Database& db) { RecordMapping::insert(db, entry); });
}

DatabaseCall<std::int64_t> CorrectionRepository::count() const {
    return dbQueue_->read(
        [](SQLite::Database& db) { return StoreStatements::count(db, "corrections"); });
}

DatabaseCall<std::vector<SuggestionCandidate>> CorrectionRepository::suggestionCandidates(
    std::int64_t minCount) const {
    return dbQueue_->read([minCount](SQLite::Database& db) {
        // Groups identical pairs. For example, three rows of "teh"→"the" and one of "teh"→"tea"
        // with minCount 2 give only ("teh", "the", 3). Ties are ordered by corrected_text under
        // SQLite's default binary collation.
        SQLite::Statement statement(db,
                                    "SELECT original_text, corrected_text, COUNT(*) AS cnt\n"
                                    "FROM corrections\n"
                                    "GROUP BY original_text, corrected_text\n"
                                    "HAVING cnt >= ?\n"
                                    "ORDER BY cnt DESC, corrected_text ASC");
        RecordMapping::bindInteger(statement, 1, minCount);
        std::vector<SuggestionCandidate> candidates;
        // The reader is created once before stepping and reads columns by name from the current
        // row on each pass.
        const RowReader row(statement);
        while (statement.executeStep()) {
            candidates.push_back(SuggestionCandidate{
                row.text("original_text"), row.text("corrected_text"), row.integer("cnt")});
        }
        return candidates;
    });
}

DatabaseCall<std::int64_t> CorrectionRepository::deleteAll() const {
    return dbQueue_->write(
        [](SQLite::Database& db) { return StoreStatements::deleteAllCorrections(db); });
}

DatabaseCall<std::int64_t> CorrectionRepository::deleteOlderThan(std::int64_t cutoff) const {
    return dbQueue_->write([cutoff](SQLite::Database& db) {
        return StoreStatements::deleteCorrectionsOlderThan(db, cutoff);
    });
}

DatabaseCall<std::vector<CorrectionEntry>> CorrectionRepository::entries(
    QString dictationID) const {
    return dbQueue_->read([dictationID = std::move(dictationID)](SQLite::Database& db) {
        SQLite::Statement statement(
            db, "SELECT * FROM corrections WHERE dictation_id = ? ORDER BY captured_at ASC");
        RecordMapping::bindText(statement, 1, dictationID);
        return RecordMapping::fetchAll<CorrectionEntry>(statement);
    });
}

}  // namespace halvoro
