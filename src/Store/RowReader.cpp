/*
 * Decodes columns of a statement's current row, by name, into Qt and fixed-width values. Every
 * reader goes through column(), which turns an unknown name into RowDecodingError. The
 * non-optional readers add nonNull(), which also rejects NULL, while the optional readers map NULL
 * to an empty optional. Past those checks, values come from SQLite's own type conversions.
 */
#include "Store/RowReader.h"

#include <SQLiteCpp/Exception.h>
#include <string>

#include "Store/DatabaseError.h"

namespace halvoro {

namespace {

QString textOf(const SQLite::Column& column) {
    // getBytes is read after getText so that it counts the UTF-8 form, and the string is cut by
    // that byte count rather than at a NUL.
    const char* data = column.getText();
    return QString::fromUtf8(data, column.getBytes());
}

}  // namespace

SQLite::Column RowReader::column(const char* name) const {
    int index = -1;
    // getColumnIndex throws for a name the statement lacks; it is rethrown as RowDecodingError so
    // callers catch one decoding error type.
    try {
        index = statement_.getColumnIndex(name);
    } catch (const SQLite::Exception&) {
        throw RowDecodingError(std::string("no column named ") + name);
    }
    return statement_.getColumn(index);
}

SQLite::Column RowReader::nonNull(const char* name) const {
    SQLite::Column value = column(name);
    if (value.isNull()) {
        throw RowDecodingError(std::string("NULL in non-optional column ") + name);
    }
    return value;
}

QString RowReader::text(const char* name) const {
    return textOf(nonNull(name));
}

std::optional<QString> RowReader::optionalText(const char* name) const {
    const SQLite::Column value = column(name);
    if (value.isNull()) {
        return std::nullopt;
    }
    return textOf(value);
}

std::int64_t RowReader::integer(const char* name) const {
    return nonNull(name).getInt64();
}

std::optional<std::int64_t> RowReader::optionalInteger(const char* name) const {
    const SQLite::Column value = column(name);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.getInt64();
}

double RowReader::real(const char* name) const {
    return nonNull(name).getDouble();
}

bool RowReader::boolean(const char* name) const {
    // Any nonzero value is true, so 2 and -1 both read as true.
    return nonNull(name).getInt64() != 0;
}

}  // namespace halvoro
