/*
 * Picks the language code that occurs most often in a list, or "en" when the list is empty.
 */
#include "LLM/DominantLanguage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace halvoro {

QString dominantLanguage(const QStringList& codes) {
    if (codes.isEmpty()) {
        return QStringLiteral("en");
    }
    // First-seen order makes ties deterministic.
    std::vector<std::pair<QString, int>> counts;
    // A linear search for each code keeps the counts in first-seen order; cost grows with the
    // number of codes times the number of distinct codes.
    for (const QString& code : codes) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& entry) { return entry.first == code; });
        if (it == counts.end()) {
            counts.emplace_back(code, 1);
        } else {
            ++it->second;
        }
    }
    // counts is non-empty here because codes was not empty.
    const std::pair<QString, int>* best = &counts.front();
    for (const auto& entry : counts) {
        // The comparison is strictly greater, so a tie keeps the earlier entry:
        // ["de","en","en","de"] gives "de".
        if (entry.second > best->second) {
            best = &entry;
        }
    }
    return best->first;
}

}  // namespace halvoro
