#include "Store/DictionarySearch.h"

#include "Support/Text.h"

namespace halvoro::DictionarySearch {

std::vector<DictionaryEntry> filter(const std::vector<DictionaryEntry>& entries,
                                    const QString& query) {
    const QString needle = Text::lowercased(Text::trim(query));
    if (needle.isEmpty()) {
        return entries;
    }
    std::vector<DictionaryEntry> kept;
    for (const DictionaryEntry& entry : entries) {
        if (Text::lowercased(entry.phrase).contains(needle) ||
            Text::lowercased(entry.canonical).contains(needle)) {
            kept.push_back(entry);
        }
    }
    return kept;
}

}  // namespace halvoro::DictionarySearch
