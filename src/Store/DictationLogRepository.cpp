/*
 * Reads and writes the dictation log through a DatabaseQueue. Each method returns a DatabaseCall
 * built from a read closure (deferred transaction) or a write closure (immediate transaction) that
 * runs on the database thread. Row lists are mapped by RecordMapping. Totals and per-app or
 * per-language counts come from the dictation_totals and dictation_counts tables instead of
 * aggregating dictation_log. Deletions and the row count are delegated to StoreStatements.
 * Arguments are captured by value, so the closures do not depend on the caller's variables after
 * it returns.
 */
#include "Store/DictationLogRepository.h"

#include <SQLiteCpp/Statement.h>
#include <string>

#include "Store/RecordMapping.h"
#include "Store/StoreStatements.h"

namespace halvoro {

namespace {

using RecordMapping::bindInteger;
using RecordMapping::bindText;
using RecordMapping::fetchInteger;

// Gives 0 when fetchInteger yields nothing, for example when a totals table has no row.
std::int64_t integerOf(SQLite::Database& db, const char* sql) {
    SQLite::Statement statement(db, sql);
    return fetchInteger(statement).value_or(0);
}

std::int64_t integerOf(SQLite::Database& db, const char* sql, std::int64_t parameter) {
    SQLite::Statement statement(db, sql);
    bindInteger(statement, 1, parameter);
    return fetchInteger(statement).value_or(0);
}

// Reads columns by the aliases k and c, which is why the queries below rename key and count.
std::vector<UsageCount> usageCounts(SQLite::Statement& statement) {
    std::vector<UsageCount> counts;
    const RowReader row(statement);
    while (statement.executeStep()) {
        counts.push_back(UsageCount{row.text("k"), row.integer("c")});
    }
    return counts;
}

QStringList texts(SQLite::Database& db, const char* sql) {
    SQLite::Statement statement(db, sql);
    QStringList values;
    while (statement.executeStep()) {
        const SQLite::Column column = statement.getColumn(0);
        // Built from the byte length rather than a terminator, so the full stored text is kept.
        values.append(QString::fromUtf8(column.getText(), column.getBytes()));
    }
    return values;
}

}  // namespace

DictationLogRepository::DictationLogRepository(std::shared_ptr<DatabaseQueue> queue)
    : dbQueue_(std::move(queue)) {}

DatabaseCall<void> DictationLogRepository::insert(DictationLogEntry entry, bool retainText) const {
    // With retainText false the transcript fields are cleared before queuing, so the text never
    // reaches the write closure while timings and flags are still logged.
    if (!retainText) {
        entry.rawAsr.reset();
        entry.cleanedText.reset();
    }
    return dbQueue_->write([entry](SQLite::Database& db) { RecordMapping::insert(db, entry); });
}

DatabaseCall<std::vector<DictationLogEntry>> DictationLogRepository::entries(
    std::optional<QString> appBundleID, std::optional<QString> language,
    std::optional<std::int64_t> since, std::optional<std::int64_t> until,
    std::int64_t limit) const {
    return dbQueue_->read([=](SQLite::Database& db) {
        std::string sql = "SELECT * FROM dictation_log";
        std::string conditions;
        // The first condition gets WHERE and later ones AND; with language and since set this
        // yields " WHERE language = ? AND created_at >= ?".
        const auto addCondition = [&conditions](const char* condition) {
            conditions += conditions.empty() ? " WHERE " : " AND ";
            conditions += condition;
        };
        if (appBundleID) {
            addCondition("app_bundle_id = ?");
        }
        if (language) {
            addCondition("language = ?");
        }
        if (since) {
            addCondition("created_at >= ?");
        }
        if (until) {
            addCondition("created_at <= ?");
        }
        // Equal times keep the order they were logged in, as the table scan gave them.
        sql += conditions + " ORDER BY created_at DESC, rowid LIMIT ?";
        SQLite::Statement statement(db, sql);
        // Parameters are bound in the same order the conditions were added, so the placeholders
        // line up: with language and since set, they take indices 1 and 2 and the limit takes 3.
        int index = 1;
        if (appBundleID) {
            bindText(statement, index++, *appBundleID);
        }
        if (language) {
            bindText(statement, index++, *language);
        }
        if (since) {
            bindInteger(statement, index++, *since);
        }
        if (until) {
            bindInteger(statement, index++, *until);
        }
        bindInteger(statement, index, limit);
        return RecordMapping::fetchAll<DictationLogEntry>(statement);
    });
}

DatabaseCall<DictationSummary> DictationLogRepository::summary(
    std::optional<std::int64_t> since) const {
    return dbQueue_->read([since](SQLite::Database& db) {
        // Both counts run in one deferred read, so they see the same rows: all rows first, then
        // rows with success = 1.
        if (!since) {
            return DictationSummary{
                integerOf(db, "SELECT COUNT(*) FROM dictation_log"),
                integerOf(db, "SELECT COUNT(*) FROM dictation_log WHERE success = 1")};
        }
        return DictationSummary{
            integerOf(db, "SELECT COUNT(*) FROM dictation_log WHERE created_at >= ?", *since),
            integerOf(db,
                      "SELECT COUNT(*) FROM dictation_log WHERE created_at >= ? AND success = 1",
                      *since)};
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::totalBillableWords() const {
    return dbQueue_->read([](SQLite::Database& db) {
        // Reads the running total kept in dictation_totals; gives 0 when that table has no row.
        return integerOf(db, "SELECT billable_words FROM dictation_totals");
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::billableWordsSince(std::int64_t since) const {
    return dbQueue_->read([since](SQLite::Database& db) {
        // COALESCE turns the NULL sum over an empty range into 0.
        return integerOf(
            db, "SELECT COALESCE(SUM(billable_words), 0) FROM dictation_log WHERE created_at >= ?",
            since);
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::totalDurationMs() const {
    return dbQueue_->read([](SQLite::Database& db) {
        return integerOf(db, "SELECT duration_ms FROM dictation_totals");
    });
}

DatabaseCall<std::optional<double>> DictationLogRepository::successRate() const {
    return dbQueue_->read([](SQLite::Database& db) -> std::optional<double> {
        SQLite::Statement totals(db, "SELECT rows, landed FROM dictation_totals");
        if (!totals.executeStep()) {
            return std::nullopt;
        }
        const std::int64_t rows = totals.getColumn(0).getInt64();
        // Guards the division: with no rows there is no rate. With 8 rows of which 6 landed, the
        // result is 6.0 / 8.0 = 0.75.
        if (rows < 1) {
            return std::nullopt;
        }
        // What AVG(success) gives: the landed sum over the row count, in double.
        return static_cast<double>(totals.getColumn(1).getInt64()) / static_cast<double>(rows);
    });
}

DatabaseCall<std::vector<UsageCount>> DictationLogRepository::topApps(std::int64_t limit) const {
    return dbQueue_->read([limit](SQLite::Database& db) {
        // Higher counts come first, and equal counts are ordered by key so the result is stable;
        // the limit caps how many apps are returned.
        SQLite::Statement statement(db,
                                    "SELECT key AS k, count AS c FROM dictation_counts\n"
                                    "WHERE kind = 'app' ORDER BY c DESC, k ASC LIMIT ?");
        bindInteger(statement, 1, limit);
        return usageCounts(statement);
    });
}

DatabaseCall<std::vector<UsageCount>> DictationLogRepository::languageCounts() const {
    return dbQueue_->read([](SQLite::Database& db) {
        SQLite::Statement statement(db,
                                    "SELECT key AS k, count AS c FROM dictation_counts\n"
                                    "WHERE kind = 'language' ORDER BY c DESC, k ASC");
        return usageCounts(statement);
    });
}

// One step per active day rather than per row: from a day's first row, the next visited row
// is the first one on a later local date, looked up in the time index from a little before
// the next local midnight (the margin absorbs time-zone offset changes around it).
DatabaseCall<std::int64_t> DictationLogRepository::activeDays(std::int64_t since) const {
    return dbQueue_->read([since](SQLite::Database& db) {
        // ?1 is bound once and reused by number. The anchor takes the earliest row at or after
        // since. Each recursive step finds the earliest row that is later than visited.t and on a
        // later local date, searching from 10800 seconds before the next local midnight. The
        // recursion ends when that lookup gives NULL, and the NULL is excluded from the final
        // count. Example: rows at 09:00 and 17:00 on one local day and 08:00 the next day visit
        // 09:00, then 08:00, then NULL, giving 2.
        return integerOf(
            db,
            "WITH RECURSIVE visited(t) AS (\n"
            "  SELECT MIN(created_at) FROM dictation_log WHERE created_at >= ?1\n"
            "  UNION ALL\n"
            "  SELECT (SELECT MIN(created_at) FROM dictation_log\n"
            "          WHERE created_at >= MAX(visited.t + 1, CAST(strftime('%s', visited.t,\n"
            "                'unixepoch', 'localtime', 'start of day', '+1 day', 'utc')\n"
            "                AS INTEGER) - 10800)\n"
            "            AND date(created_at, 'unixepoch', 'localtime') >\n"
            "                date(visited.t, 'unixepoch', 'localtime'))\n"
            "  FROM visited WHERE visited.t IS NOT NULL\n"
            ")\n"
            "SELECT COUNT(DISTINCT date(t, 'unixepoch', 'localtime')) FROM visited\n"
            "WHERE t IS NOT NULL",
            since);
    });
}

DatabaseCall<QStringList> DictationLogRepository::distinctApps() const {
    return dbQueue_->read([](SQLite::Database& db) {
        // Keys come from dictation_counts rather than scanning the log, sorted alphabetically.
        return texts(db, "SELECT key FROM dictation_counts WHERE kind = 'app' ORDER BY key");
    });
}

DatabaseCall<QStringList> DictationLogRepository::distinctLanguages() const {
    return dbQueue_->read([](SQLite::Database& db) {
        return texts(db, "SELECT key FROM dictation_counts WHERE kind = 'language' ORDER BY key");
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::deleteAll() const {
    // The returned integer is whatever StoreStatements reports for the deletion, run in one
    // immediate transaction.
    return dbQueue_->write(
        [](SQLite::Database& db) { return StoreStatements::deleteAllDictations(db); });
}

DatabaseCall<std::int64_t> DictationLogRepository::deleteOlderThan(std::int64_t cutoff) const {
    return dbQueue_->write([cutoff](SQLite::Database& db) {
        return StoreStatements::deleteDictationsOlderThan(db, cutoff);
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::trim(std::int64_t keep) const {
    // keep is passed unchanged to StoreStatements::trimDictations inside a single write
    // transaction.
    return dbQueue_->write(
        [keep](SQLite::Database& db) { return StoreStatements::trimDictations(db, keep); });
}

DatabaseCall<std::vector<DictationLogEntry>> DictationLogRepository::recent(
    std::int64_t limit) const {
    return dbQueue_->read([limit](SQLite::Database& db) {
        // Same ordering as entries with no filters: newest first, with rowid breaking ties between
        // equal times.
        SQLite::Statement statement(
            db, "SELECT * FROM dictation_log ORDER BY created_at DESC, rowid LIMIT ?");
        bindInteger(statement, 1, limit);
        return RecordMapping::fetchAll<DictationLogEntry>(statement);
    });
}

DatabaseCall<std::int64_t> DictationLogRepository::count() const {
    return dbQueue_->read([](SQLite::Database& db) { return StoreStatements::dictationCount(db); });
}

}  // namespace halvoro
