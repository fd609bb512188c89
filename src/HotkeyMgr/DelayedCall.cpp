/*
 * Runs one replaceable deferred call on a worker thread started by the constructor. schedule
 * stores the deadline and call under the mutex and notifies. The worker waits until a deadline
 * exists, then until it passes unless it changes.
 */
#include "HotkeyMgr/DelayedCall.h"

namespace halvoro {

DelayedCall::DelayedCall() : thread_([this](std::stop_token stop) { run(stop); }) {}

DelayedCall::~DelayedCall() {
    thread_.request_stop();
    thread_.join();
}

void DelayedCall::schedule(std::chrono::milliseconds delay, std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        due_ = std::chrono::steady_clock::now() + delay;
        call_ = std::move(call);
    }
    wake_.notify_all();
}

void DelayedCall::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!due_) {
            wake_.wait(lock, stop, [this] { return due_.has_value(); });
            continue;
        }
        const auto due = *due_;
        if (wake_.wait_until(lock, stop, due, [this, due] { return due_ != due; })) {
            continue;  // rescheduled or stopped
        }
        // The call is taken out and the lock released before running it, so the call itself may
        // schedule again without deadlocking.
        std::function<void()> call = std::move(call_);
        call_ = nullptr;
        due_.reset();
        lock.unlock();
        call();
        lock.lock();
    }
}

}  // namespace halvoro
