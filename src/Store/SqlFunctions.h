#pragma once

#include <SQLiteCpp/Database.h>

// SQL functions this app adds to its own connection. None is used by the schema (indexes,
// views, triggers), so the file stays readable by any SQLite client.
namespace halvoro::SqlFunctions {

// unicode_lower(text): the locale-independent full Unicode lowercase mapping, the same as
// Text::lowercased. SQLite's built-in lower() folds only A to Z. NULL gives NULL.
inline constexpr const char* kUnicodeLower = "unicode_lower";

void registerAll(SQLite::Database& db);

}  // namespace halvoro::SqlFunctions
