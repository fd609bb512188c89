/*
 * Turns a DatabaseError into one log line; only SQLite failures show their primary and extended
 * result codes.
 */
#include "Store/DatabaseError.h"

namespace halvoro {

QString DatabaseError::description() const {
    switch (kind) {
        case Kind::sqlite:
            return QStringLiteral("SQLite error %1 (%2): %3")
                .arg(code)
                .arg(extendedCode)
                .arg(message);
        case Kind::decoding:
            return QStringLiteral("row decoding failed: %1").arg(message);
        case Kind::closed:
            return QStringLiteral("database queue closed: %1").arg(message);
        case Kind::io:
            return QStringLiteral("file system error: %1").arg(message);
    }
    // Reached only for a kind value outside the four enumerators, which gets the bare message.
    return message;
}

}  // namespace halvoro
