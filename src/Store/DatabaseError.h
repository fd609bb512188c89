#pragma once

#include <QString>
#include <expected>
#include <stdexcept>

namespace halvoro {

// The database layer's own error, passed on unchanged by every store operation.
struct DatabaseError {
    enum class Kind {
        sqlite,    // SQLite reported a failure; `code`/`extendedCode` hold its result codes
        decoding,  // a fetched row could not be read into its record
        closed,    // the queue no longer accepts work
        io,        // the file system refused (creating the store's folder)
    };

    Kind kind = Kind::sqlite;
    int code = 0;
    int extendedCode = 0;
    QString message;

    // One line for logs and debug details.
    QString description() const;

    bool operator==(const DatabaseError&) const = default;
};

template <typename T>
using DbResult = std::expected<T, DatabaseError>;

// Thrown inside queue closures when a row cannot be mapped; the queue turns it into a
// DatabaseError of kind `decoding`. Never crosses the queue boundary.
class RowDecodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvoro
