#pragma once

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// Reads the columns of the current row of a statement by name. A NULL in a column read as
// non-optional, or a column the row doesn't have, throws RowDecodingError, which fails the
// whole fetch. Values are otherwise taken with SQLite's own conversions.
class RowReader {
  public:
    explicit RowReader(const SQLite::Statement& statement) : statement_(statement) {}

    QString text(const char* column) const;
    std::optional<QString> optionalText(const char* column) const;
    std::int64_t integer(const char* column) const;
    std::optional<std::int64_t> optionalInteger(const char* column) const;
    double real(const char* column) const;
    bool boolean(const char* column) const;

  private:
    SQLite::Column column(const char* name) const;
    SQLite::Column nonNull(const char* name) const;

    const SQLite::Statement& statement_;
};

}  // namespace halvoro
