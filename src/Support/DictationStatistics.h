#pragma once

#include <cstdint>
#include <optional>

namespace halvoro {

// The typing speed the time-saved figure compares dictation against, in words per minute.
inline constexpr std::int64_t typingWordsPerMinute = 40;

// Words per minute, rounded half away from zero; nothing for a duration below 1 ms.
std::optional<std::int64_t> wordsPerMinute(std::int64_t words, std::int64_t milliseconds);

// Seconds typing the words would have taken beyond the time spent dictating them,
// rounded half away from zero and never negative. A non-positive rate gives 0.
std::int64_t secondsSaved(std::int64_t words, std::int64_t milliseconds, std::int64_t typingRate);

}  // namespace halvoro
