/*
 * Scores personalization as six signals whose maxima add to 100 (30+25+15+10+10+10). The
 * constructor turns each input into earned points, and total() adds them up.
 */
#include "Support/PersonalizationScore.h"

#include <algorithm>
#include <cmath>

namespace halvoro {

PersonalizationScore::PersonalizationScore(const PersonalizationInputs& inputs)
    : breakdown{
          {"Dictionary terms", points(inputs.dictionaryTerms, 15, 30), 30},
          {"Corrections learned", points(inputs.corrections, 20, 25), 25},
          {"Style notes", points(inputs.styleNotesLength, 200, 15), 15},
          {"Tone configured", inputs.hasToneOverride ? 10 : 0, 10},
          {"Languages configured", points(inputs.configuredLanguageCount, 2, 10), 10},
          {"Sustained usage", points(inputs.activeDaysLast30, 12, 10), 10},
      } {}

std::int64_t PersonalizationScore::total() const {
    std::int64_t sum = 0;
    for (const Signal& signal : breakdown) {
        sum += signal.earned;
    }
    return sum;
}

// Example: 100 style-note characters give 15 × 0.5 = 7.5, rounded to 8. Zero or negative values
// earn 0.
std::int64_t PersonalizationScore::points(std::int64_t value, std::int64_t target,
                                          std::int64_t max) {
    const double v = value < 1 ? 0.0 : static_cast<double>(value);
    const double ratio = std::min(1.0, v / static_cast<double>(target));
    return static_cast<std::int64_t>(std::round(static_cast<double>(max) * ratio));
}

}  // namespace halvoro
