#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro::HistoryFormat {

// The short texts of a history row. Not localized.

// "just now", "5 min ago", "3 hr ago", "Yesterday", "4 days ago", "2 weeks ago",
// "3 months ago" (a month is 30 days; no singular forms). Times in Unix seconds.
QString relativeTime(std::int64_t createdAt, std::int64_t now);

// The last dot-separated piece of a bundle identifier, first letter upper-cased unless
// the piece already holds an upper-case letter; "Unknown app" when there is none.
QString appName(const std::optional<QString>& bundleIdentifier);

// The catalogue's native name, else the code upper-cased; "—" for no code.
QString languageName(const std::optional<QString>& code);

}  // namespace halvoro::HistoryFormat
