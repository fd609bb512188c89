#pragma once

#include <chrono>

namespace halvoro::SyntheticInput {

// A process-wide note that keys we synthesize through the X server's test device are on
// their way, so the key monitor can tell them from the user's. Typing and pasting extend
// it over each burst plus a short settle; the monitor only reads it. Lock-free, any thread.

// Our keys may be in flight until `until`. The latest call wins: the one keyboard that
// synthesizes keys makes its calls one at a time.
void markInFlightUntil(std::chrono::steady_clock::time_point until);
// Whether keys of ours may still be in flight now.
bool inFlight();

// How long after a burst its keys may still reach the monitor.
inline constexpr auto kSettle = std::chrono::milliseconds(150);

}  // namespace halvoro::SyntheticInput
