#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace halvoro {

// Runs one call after a delay, on a thread of its own; scheduling again replaces a call
// not yet run. Destroying it drops the pending call and joins the thread.
class DelayedCall {
  public:
    DelayedCall();
    ~DelayedCall();
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

    // Any thread.
    void schedule(std::chrono::milliseconds delay, std::function<void()> call);

  private:
    void run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<std::chrono::steady_clock::time_point> due_;  // guarded by mutex_
    std::function<void()> call_;                                // guarded by mutex_
    std::jthread thread_;                                       // last: stopped first
};

}  // namespace halvoro
