/*
 * Derives words per minute and seconds saved from a word count and a duration, rounding through
 * one saturating helper.
 */
#include "Support/DictationStatistics.h"

#include <cmath>
#include <limits>

namespace halvoro {

namespace {

// Rounds half away from zero, saturating instead of overflowing the integer range.
std::int64_t roundedToInt64(double value) {
    const double rounded = std::round(value);
    // 9.2e18 sits just below the int64 limit (about 9.22e18), so any value the cast could not
    // represent saturates instead.
    if (rounded >= 9.2e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded <= -9.2e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

std::optional<std::int64_t> wordsPerMinute(std::int64_t words, std::int64_t milliseconds) {
    if (milliseconds < 1) {
        return std::nullopt;
    }
    return roundedToInt64(static_cast<double>(words) /
                          (static_cast<double>(milliseconds) / 60000.0));
}

std::int64_t secondsSaved(std::int64_t words, std::int64_t milliseconds, std::int64_t typingRate) {
    if (typingRate <= 0) {
        return 0;
    }
    // Example: 100 words at 40 wpm take 150 s to type; dictated in 60 000 ms, that saves 90 s.
    const double saved = static_cast<double>(words) / static_cast<double>(typingRate) * 60.0 -
                         static_cast<double>(milliseconds) / 1000.0;
    return saved > 0 ? roundedToInt64(saved) : 0;
}

}  // namespace halvoro
