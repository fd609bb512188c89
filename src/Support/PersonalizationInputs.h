#pragma once

#include <cstdint>

namespace halvoro {

// What the personalization score is computed from; filled from the store and the
// preferences.
struct PersonalizationInputs {
    std::int64_t dictionaryTerms = 0;
    std::int64_t corrections = 0;
    std::int64_t styleNotesLength = 0;
    bool hasToneOverride = false;  // a global or per-application tone is set
    std::int64_t configuredLanguageCount = 0;
    std::int64_t activeDaysLast30 = 0;

    bool operator==(const PersonalizationInputs&) const = default;
};

}  // namespace halvoro
