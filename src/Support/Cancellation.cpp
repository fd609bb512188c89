#include "Support/Cancellation.h"

#include <condition_variable>
#include <mutex>

namespace halvoro {

bool cancellableSleep(std::stop_token stop, std::uint64_t ns) {
    if (stop.stop_requested()) {
        return false;
    }
    if (ns == 0) {
        return true;
    }
    std::mutex mutex;
    std::condition_variable_any wakeup;
    std::unique_lock lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(ns);
    // Returns true only when the predicate (a stop) ended the wait.
    const bool stopped = wakeup.wait_until(lock, stop, deadline, [] { return false; });
    return !stopped && !stop.stop_requested();
}

}  // namespace halvoro
