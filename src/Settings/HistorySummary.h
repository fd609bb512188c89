#pragma once

#include <cstdint>
#include <optional>

namespace halvoro {

// The last seven days of the whole dictation log, whatever the history filters.
struct HistorySummary {
    std::int64_t dictations = 0;
    std::int64_t landedPercent = 0;  // halves rounded away from zero; 0 without dictations
    std::optional<std::int64_t> words;

    bool operator==(const HistorySummary&) const = default;
};

}  // namespace halvoro
