/*
 * Runs the dictionary table's SQL through the shared queue: lookups go through read() and changes
 * through write(), each closure taking its arguments by move so that it owns them. RecordMapping
 * converts between rows and entries, and phraseExists compares a phrase lowercased in C++ with the
 * column passed through the SQL function named by kUnicodeLower.
 */
#include "Store/DictionaryRepository.h"

#include <SQLiteCpp/Statement.h>

#include "Store/RecordMapping.h"
#include "Store/SqlFunctions.h"
#include "Store/StoreStatements.h"
#include "Support/Text.h"

namespace halvoro {

using RecordMapping::bindText;

DictionaryRepository::DictionaryRepository(std::shared_ptr<DatabaseQueue> queue)
    : dbQueue_(std::move(queue)) {}

DatabaseCall<std::vector<DictionaryEntry>> DictionaryRepository::all() const {
    return dbQueue_->read([](SQLite::Database& db) {
        SQLite::Statement statement(db, "SELECT * FROM dictionary_entries ORDER BY phrase");
        return RecordMapping::fetchAll<DictionaryEntry>(statement);
    });
}

// Upsert in two steps inside one write: update by id first, insert only when no row changed. Every
// column is rewritten, createdAt included, so the caller must pass the original creation time to
// keep it.
DatabaseCall<void> DictionaryRepository::save(DictionaryEntry entry) const {
    return dbQueue_->write([entry = std::move(entry)](SQLite::Database& db) {
        SQLite::Statement update(db,
                                 "UPDATE dictionary_entries SET phrase = ?, canonical = ?, "
                                 "phonetic_hint = ?, weight = ?, source = ?, created_at = ?, "
                                 "updated_at = ? WHERE id = ?");
        bindText(update, 1, entry.phrase);
        bindText(update, 2, entry.canonical);
        bindText(update, 3, entry.phoneticHint);
        update.bind(4, entry.weight);
        bindText(update, 5, toRaw(entry.source));
        RecordMapping::bindInteger(update, 6, entry.createdAt);
        RecordMapping::bindInteger(update, 7, entry.updatedAt);
        bindText(update, 8, entry.id);
        // SQLite counts a row matched by UPDATE as changed even when its values stay the same, so
        // saving an unchanged existing entry never inserts it a second time.
        if (update.exec() == 0) {
            RecordMapping::insert(db, entry);
        }
    });
}

DatabaseCall<bool> DictionaryRepository::remove(QString id) const {
    return dbQueue_->write([id = std::move(id)](SQLite::Database& db) {
        SQLite::Statement statement(db, "DELETE FROM dictionary_entries WHERE id = ?");
        bindText(statement, 1, id);
        // An unknown id deletes nothing and gives false rather than an error.
        return statement.exec() > 0;
    });
}

DatabaseCall<std::int64_t> DictionaryRepository::count() const {
    return dbQueue_->read(
        [](SQLite::Database& db) { return StoreStatements::count(db, "dictionary_entries"); });
}

DatabaseCall<std::int64_t> DictionaryRepository::deleteAll() const {
    return dbQueue_->write(
        [](SQLite::Database& db) { return StoreStatements::deleteAllDictionaryEntries(db); });
}

DatabaseCall<std::optional<DictionaryEntry>> DictionaryRepository::entry(QString id) const {
    return dbQueue_->read([id = std::move(id)](SQLite::Database& db) {
        SQLite::Statement statement(db, "SELECT * FROM dictionary_entries WHERE id = ?");
        bindText(statement, 1, id);
        auto entries = RecordMapping::fetchAll<DictionaryEntry>(statement);
        // Ids match exactly; no row gives nullopt, otherwise the first row fetched is returned.
        return entries.empty() ? std::nullopt : std::optional(std::move(entries.front()));
    });
}

DatabaseCall<bool> DictionaryRepository::phraseExists(QString phrase,
                                                      std::optional<QString> excludingID) const {
    // The phrase is lowercased once here, outside the query, and bound as the value the mapped
    // column must equal.
    return dbQueue_->read([lowered = Text::lowercased(phrase),
                           excludingID = std::move(excludingID)](SQLite::Database& db) {
        std::string sql = std::string("SELECT COUNT(*) FROM dictionary_entries WHERE ") +
                          SqlFunctions::kUnicodeLower + "(phrase) = ?";
        // With an id given that row is left out, so an entry does not clash with its own phrase.
        if (excludingID) {
            sql += " AND id <> ?";
        }
        SQLite::Statement statement(db, sql);
        bindText(statement, 1, lowered);
        if (excludingID) {
            bindText(statement, 2, *excludingID);
        }
        // COUNT(*) yields one row; value_or covers a missing or NULL result.
        return RecordMapping::fetchInteger(statement).value_or(0) > 0;
    });
}

}  // namespace halvoro
