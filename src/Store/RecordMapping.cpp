/*
 * Converts between the three record types and SQLite statements. The bindText and bindInteger
 * helpers map plain and optional values onto parameters. Each Table specialization binds a
 * record's fields in the order of its columns array and reads a row back by column name, and
 * fetchInteger reads a single scalar. The bind offsets must stay in step with the columns arrays,
 * since insertStatement places one ? per column in that same order.
 */
#include "Store/RecordMapping.h"

#include "Store/DatabaseError.h"

namespace halvoro::RecordMapping {

void bindText(SQLite::Statement& statement, int index, const QString& value) {
    // The QString is stored as UTF-8 text via toStdString.
    statement.bind(index, value.toStdString());
}

void bindText(SQLite::Statement& statement, int index, const std::optional<QString>& value) {
    // An empty optional binds SQL NULL rather than an empty string.
    if (value) {
        bindText(statement, index, *value);
    } else {
        statement.bind(index);
    }
}

void bindInteger(SQLite::Statement& statement, int index, std::int64_t value) {
    statement.bind(index, static_cast<int64_t>(value));
}

void bindInteger(SQLite::Statement& statement, int index,
                 const std::optional<std::int64_t>& value) {
    if (value) {
        bindInteger(statement, index, *value);
    } else {
        statement.bind(index);
    }
}

void Table<DictionaryEntry>::bind(SQLite::Statement& statement, const DictionaryEntry& entry,
                                  int first) {
    // Offsets follow the columns array: with first = 1, id is parameter 1 and updated_at is
    // parameter 8. The source enum is written as its raw string.
    bindText(statement, first, entry.id);
    bindText(statement, first + 1, entry.phrase);
    bindText(statement, first + 2, entry.canonical);
    bindText(statement, first + 3, entry.phoneticHint);
    statement.bind(first + 4, entry.weight);
    bindText(statement, first + 5, toRaw(entry.source));
    bindInteger(statement, first + 6, entry.createdAt);
    bindInteger(statement, first + 7, entry.updatedAt);
}

DictionaryEntry Table<DictionaryEntry>::read(const RowReader& row) {
    // Values are read by column name through RowReader. An unrecognised source string throws
    // RowDecodingError, which aborts the whole fetchAll.
    const QString rawSource = row.text("source");
    const auto source = parseDictionaryEntrySource(rawSource);
    if (!source) {
        throw RowDecodingError("unknown dictionary entry source: " + rawSource.toStdString());
    }
    return DictionaryEntry{row.text("id"),
                           row.text("phrase"),
                           row.text("canonical"),
                           row.optionalText("phonetic_hint"),
                           row.real("weight"),
                           *source,
                           row.integer("created_at"),
                           row.integer("updated_at")};
}

void Table<DictationLogEntry>::bind(SQLite::Statement& statement, const DictationLogEntry& entry,
                                    int first) {
    bindText(statement, first, entry.id);
    bindInteger(statement, first + 1, entry.createdAt);
    bindText(statement, first + 2, entry.appBundleID);
    bindText(statement, first + 3, entry.language);
    bindText(statement, first + 4, entry.rawAsr);
    bindText(statement, first + 5, entry.cleanedText);
    bindInteger(statement, first + 6, entry.latencyMs);
    bindText(statement, first + 7, entry.injectionStrategy);
    // success is stored as the integer 1 or 0 and read back through row.boolean.
    bindInteger(statement, first + 8, entry.success ? 1 : 0);
    bindInteger(statement, first + 9, entry.durationMs);
    bindInteger(statement, first + 10, entry.billableWords);
}

DictationLogEntry Table<DictationLogEntry>::read(const RowReader& row) {
    // latency, duration and billable words come back as nullopt when their columns are NULL.
    return DictationLogEntry{row.text("id"),
                             row.integer("created_at"),
                             row.optionalText("app_bundle_id"),
                             row.optionalText("language"),
                             row.optionalText("raw_asr"),
                             row.optionalText("cleaned_text"),
                             row.optionalInteger("latency_ms"),
                             row.optionalText("injection_strategy"),
                             row.boolean("success"),
                             row.optionalInteger("duration_ms"),
                             row.optionalInteger("billable_words")};
}

void Table<CorrectionEntry>::bind(SQLite::Statement& statement, const CorrectionEntry& entry,
                                  int first) {
    // dictationID is optional, so a correction can be stored with a NULL dictation_id.
    bindText(statement, first, entry.id);
    bindText(statement, first + 1, entry.dictationID);
    bindText(statement, first + 2, entry.originalText);
    bindText(statement, first + 3, entry.correctedText);
    bindText(statement, first + 4, entry.diff);
    bindInteger(statement, first + 5, entry.capturedAt);
}

CorrectionEntry Table<CorrectionEntry>::read(const RowReader& row) {
    return CorrectionEntry{row.text("id"),
                           row.optionalText("dictation_id"),
                           row.text("original_text"),
                           row.text("corrected_text"),
                           row.text("diff"),
                           row.integer("captured_at")};
}

std::optional<std::int64_t> fetchInteger(SQLite::Statement& statement) {
    // Only the first row is read. No row and a NULL value both give nullopt, so a caller can't
    // tell them apart, and any later rows are never stepped.
    if (!statement.executeStep() || statement.getColumn(0).isNull()) {
        return std::nullopt;
    }
    return statement.getColumn(0).getInt64();
}

}  // namespace halvoro::RecordMapping
