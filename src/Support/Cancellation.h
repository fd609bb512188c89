#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace halvoro {

// Cancellation is std::stop_source / std::stop_token: the owner requests a stop,
// the worker polls the token or waits on it.

// Sleeps for `ns` nanoseconds or until `stop` is requested, whichever comes first.
// Returns true when the full time elapsed, false when the sleep was cancelled.
bool cancellableSleep(std::stop_token stop, std::uint64_t ns);

template <typename Rep, typename Period>
bool cancellableSleep(std::stop_token stop, std::chrono::duration<Rep, Period> duration) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    return cancellableSleep(std::move(stop), ns > 0 ? static_cast<std::uint64_t>(ns) : 0);
}

}  // namespace halvoro
