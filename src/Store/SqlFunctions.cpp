/*
 * Registers unicode_lower on a connection. It passes each argument through Text::lowercased as
 * UTF-16, so queries can lowercase text beyond ASCII.
 */
#include "Store/SqlFunctions.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <QString>

#include "Support/Text.h"

namespace halvoro::SqlFunctions {

namespace {

void unicodeLower(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // A wrong argument count or a NULL argument gives NULL.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    // sqlite3_value_bytes16 counts bytes, so halving it gives UTF-16 code units, e.g. 10 bytes are
    // 5 units.
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString lowered = Text::lowercased(QStringView(data, static_cast<qsizetype>(bytes / 2)));
    // SQLITE_TRANSIENT makes SQLite copy the result, since lowered is destroyed on return.
    sqlite3_result_text16(context, lowered.utf16(), static_cast<int>(lowered.size() * 2),
                          SQLITE_TRANSIENT);
}

}  // namespace

void registerAll(SQLite::Database& db) {
    const int rc = sqlite3_create_function_v2(
        db.getHandle(), kUnicodeLower, 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, unicodeLower, nullptr, nullptr, nullptr);
    // On failure the connection's error is thrown as SQLite::Exception.
    if (rc != SQLITE_OK) {
        throw SQLite::Exception(db.getHandle(), rc);
    }
}

}  // namespace halvoro::SqlFunctions
