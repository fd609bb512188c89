/*
 * Helpers for store tests. await turns an asynchronous DatabaseCall into its result by waiting on
 * the calling thread for the posted completion, and value builds on it for calls that must
 * succeed. queryInteger and execute run raw SQL through the store's own DatabaseQueue. logEntry
 * and dictionaryEntry build entries with only the fields most tests need set.
 */
#pragma once

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "Store/DatabaseCall.h"
#include "Store/DatabaseQueue.h"
#include "Store/DictationLogEntry.h"
#include "Store/DictionaryEntry.h"
#include "support/TestUtil.h"

namespace halvoro::test {

// Runs a database call the way the main thread does (completion posted back to it) and
// spins the event loop until it arrives.
template <typename T>
DbResult<T> await(const DatabaseCall<T>& call) {
    // The completion is tied to this local object, which lives on the calling thread for the whole
    // wait.
    QObject context;
    std::optional<DbResult<T>> outcome;
    call.then(&context, [&outcome](DbResult<T> result) { outcome = std::move(result); });
    // Waits up to 60 seconds; on timeout the test gets a non-fatal failure and a closed-kind error
    // with "timeout" as its description, instead of hanging.
    if (!waitUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60))) {
        ADD_FAILURE() << "database call did not complete";
        return std::unexpected(DatabaseError{DatabaseError::Kind::closed, 0, 0, "timeout"});
    }
    return std::move(*outcome);
}

// The value of a call that must succeed.
template <typename T>
T value(const DatabaseCall<T>& call) {
    DbResult<T> result = await(call);
    // On failure this records a non-fatal failure with the error's description and returns a
    // default-constructed T, so the test keeps running and its later checks compare against that
    // empty value.
    if (!result) {
        ADD_FAILURE() << result.error().description().toStdString();
        // if constexpr is needed because T{} cannot be formed when T is void.
        if constexpr (!std::is_void_v<T>) {
            return T{};
        } else {
            return;
        }
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// Reads one integer with raw SQL on the store's own connection.
inline std::int64_t queryInteger(const DatabaseQueue& queue, const std::string& sql) {
    // The SQL string is captured by value, and only column 0 of the first row is read.
    return value(queue.read([sql](SQLite::Database& db) {
        SQLite::Statement statement(db, sql);
        statement.executeStep();
        return static_cast<std::int64_t>(statement.getColumn(0).getInt64());
    }));
}

inline void execute(const DatabaseQueue& queue, const std::string& sql) {
    value(queue.write([sql](SQLite::Database& db) { db.exec(sql); }));
}

inline DictationLogEntry logEntry(const QString& id, std::int64_t createdAt) {
    DictationLogEntry entry;
    entry.id = id;
    entry.createdAt = createdAt;
    entry.language = QStringLiteral("en");
    entry.success = true;
    return entry;
}

inline DictionaryEntry dictionaryEntry(const QString& phrase, const QString& canonical,
                                       double weight = 1.0, const QString& id = {}) {
    DictionaryEntry entry;
    // An empty id becomes "id-" plus the phrase, so entries with different phrases get different
    // ids unless a test passes its own.
    entry.id = id.isEmpty() ? QStringLiteral("id-") + phrase : id;
    entry.phrase = phrase;
    entry.canonical = canonical;
    entry.weight = weight;
    entry.createdAt = 100;
    entry.updatedAt = 100;
    return entry;
}

}  // namespace halvoro::test
