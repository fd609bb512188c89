/*
 * Reads a monotonic clock and the wall clock and converts each to nanoseconds or seconds.
 */
#include "Support/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace halvoro::Clock {

std::uint64_t uptimeNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000ULL +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

double uptimeSeconds() {
    return static_cast<double>(uptimeNanoseconds()) / 1e9;
}

double epochSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

std::int64_t epochWholeSeconds() {
    // floor rather than truncation, so a time before 1970 rounds down; e.g. -1.5 gives -2.
    return static_cast<std::int64_t>(std::floor(epochSeconds()));
}

}  // namespace halvoro::Clock
