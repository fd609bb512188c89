#pragma once

#include <cstdint>

namespace halvoro {

// Counts over the dictation log: how many dictations, and how many of them landed.
struct DictationSummary {
    std::int64_t total = 0;
    std::int64_t landed = 0;

    // Share of landed dictations in percent, halves rounded away from zero; 0 when empty.
    std::int64_t landedPercent() const;

    bool operator==(const DictationSummary&) const = default;
};

}  // namespace halvoro
