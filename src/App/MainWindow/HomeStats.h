#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Store/UsageCount.h"
#include "Support/PersonalizationScore.h"

namespace halvoro {

// The home dashboard's figures from one load; the zero value before the first.
struct HomeStats {
    std::int64_t totalWords = 0;
    std::int64_t wordsThisWeek = 0;
    std::int64_t totalDurationMs = 0;
    std::optional<std::int64_t> averageWPM;
    std::int64_t timeSavedSeconds = 0;
    PersonalizationScore personalization{PersonalizationInputs{}};
    std::optional<double> injectionReliability;  // 0 to 1; nothing while the log is empty
    std::vector<UsageCount> topApps;             // at most five, most used first
    std::vector<UsageCount> languageMix;         // most used first

    bool operator==(const HomeStats&) const = default;
};

}  // namespace halvoro
