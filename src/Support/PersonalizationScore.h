#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Support/PersonalizationInputs.h"

namespace halvoro {

// How far the user has tailored the app, out of 100, as six signals.
struct PersonalizationScore {
    struct Signal {
        QString label;  // English, shown as is
        std::int64_t earned = 0;
        std::int64_t max = 0;

        bool operator==(const Signal&) const = default;
    };

    // Always six entries: dictionary terms, corrections, style notes, tone, languages,
    // sustained usage.
    std::vector<Signal> breakdown;

    explicit PersonalizationScore(const PersonalizationInputs& inputs);

    std::int64_t total() const;

    // max × min(1, value ÷ target), rounded half away from zero; a value below 1 earns 0.
    static std::int64_t points(std::int64_t value, std::int64_t target, std::int64_t max);

    bool operator==(const PersonalizationScore&) const = default;
};

}  // namespace halvoro
