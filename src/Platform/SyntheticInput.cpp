/*
 * Keeps one atomic steady-clock deadline: marking overwrites it, and the check compares the
 * current time against it.
 */
#include "Platform/SyntheticInput.h"

#include <atomic>
#include <cstdint>

namespace halvoro::SyntheticInput {

namespace {

std::atomic<std::int64_t> deadline{0};  // steady-clock nanoseconds

std::int64_t ticks(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

void markInFlightUntil(std::chrono::steady_clock::time_point until) {
    deadline.store(ticks(until), std::memory_order_release);
}

bool inFlight() {
    // Strictly before: at the deadline itself, our keys count as landed.
    return ticks(std::chrono::steady_clock::now()) < deadline.load(std::memory_order_acquire);
}

}  // namespace halvoro::SyntheticInput
