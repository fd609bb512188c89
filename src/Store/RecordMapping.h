#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Store/CorrectionEntry.h"
#include "Store/DictationLogEntry.h"
#include "Store/DictionaryEntry.h"
#include "Store/RowReader.h"

// How the three records map onto their tables: the table name, the columns in field
// order, binding a record's values and reading a row back. Statements are built only from
// these fixed names; values always travel as bound parameters.
namespace halvoro::RecordMapping {

void bindText(SQLite::Statement& statement, int index, const QString& value);
void bindText(SQLite::Statement& statement, int index, const std::optional<QString>& value);
void bindInteger(SQLite::Statement& statement, int index, std::int64_t value);
void bindInteger(SQLite::Statement& statement, int index, const std::optional<std::int64_t>& value);

template <typename Record>
struct Table;

template <>
struct Table<DictionaryEntry> {
    static constexpr const char* name = "dictionary_entries";
    static constexpr std::array<const char*, 8> columns = {
        "id",     "phrase", "canonical",  "phonetic_hint",
        "weight", "source", "created_at", "updated_at"};
    // Binds the columns from `first` (1-based) on, in column order.
    static void bind(SQLite::Statement& statement, const DictionaryEntry& entry, int first = 1);
    static DictionaryEntry read(const RowReader& row);
};

template <>
struct Table<DictationLogEntry> {
    static constexpr const char* name = "dictation_log";
    static constexpr std::array<const char*, 11> columns = {
        "id",      "created_at",   "app_bundle_id", "language",
        "raw_asr", "cleaned_text", "latency_ms",    "injection_strategy",
        "success", "duration_ms",  "billable_words"};
    static void bind(SQLite::Statement& statement, const DictationLogEntry& entry, int first = 1);
    static DictationLogEntry read(const RowReader& row);
};

template <>
struct Table<CorrectionEntry> {
    static constexpr const char* name = "corrections";
    static constexpr std::array<const char*, 6> columns = {
        "id", "dictation_id", "original_text", "corrected_text", "diff", "captured_at"};
    static void bind(SQLite::Statement& statement, const CorrectionEntry& entry, int first = 1);
    static CorrectionEntry read(const RowReader& row);
};

// "INSERT INTO <table> (<columns>) VALUES (?, ...)"
template <typename Record>
std::string insertStatement() {
    std::string names;
    std::string marks;
    for (const char* column : Table<Record>::columns) {
        names += names.empty() ? "" : ", ";
        marks += marks.empty() ? "?" : ", ?";
        names += column;
    }
    return std::string("INSERT INTO ") + Table<Record>::name + " (" + names + ") VALUES (" + marks +
           ")";
}

// Inserts one row with every column written.
template <typename Record>
void insert(SQLite::Database& db, const Record& record) {
    SQLite::Statement statement(db, insertStatement<Record>());
    Table<Record>::bind(statement, record);
    statement.exec();
}

// Runs `statement` (already bound) and reads every row; one bad row fails the whole fetch.
template <typename Record>
std::vector<Record> fetchAll(SQLite::Statement& statement) {
    std::vector<Record> records;
    const RowReader row(statement);
    while (statement.executeStep()) {
        records.push_back(Table<Record>::read(row));
    }
    return records;
}

// A single value of the first column of the first row; none when there is no row or the
// value is NULL.
std::optional<std::int64_t> fetchInteger(SQLite::Statement& statement);

}  // namespace halvoro::RecordMapping
