#pragma once

#include <QString>
#include <vector>

#include "Store/DictionaryEntry.h"

// The dictionary pane's search.
namespace halvoro::DictionarySearch {

// Entries whose lowercased phrase or canonical contains the trimmed, lowercased query, in
// input order; every entry for a blank query.
std::vector<DictionaryEntry> filter(const std::vector<DictionaryEntry>& entries,
                                    const QString& query);

}  // namespace halvoro::DictionarySearch
