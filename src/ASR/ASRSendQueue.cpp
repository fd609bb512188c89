/*
 * Hands items from producers to the consumer through a mutex-guarded deque and a three-state flag.
 * `wakePending_` lets only the first put or finish after each `take` call the wake callback, and
 * that call runs outside the lock.
 */
#include "ASR/ASRSendQueue.h"

namespace halvoro {

ASRSendQueue::ASRSendQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

void ASRSendQueue::open() {
    std::lock_guard lock(mutex_);
    state_ = State::open;
    items_.clear();
}

void ASRSendQueue::finish() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::open) {
            return;
        }
        state_ = State::finished;
        // Finishing also wakes the consumer, so it learns of `finished` even when no item is
        // pending.
        wake = !std::exchange(wakePending_, true);
    }
    if (wake) {
        wake_();
    }
}

void ASRSendQueue::close() {
    std::lock_guard lock(mutex_);
    state_ = State::absent;
    items_.clear();
}

void ASRSendQueue::put(SendItem item) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::open) {
            return;
        }
        items_.push_back(std::move(item));
        wake = !std::exchange(wakePending_, true);
    }
    if (wake) {
        wake_();
    }
}

ASRSendQueue::Batch ASRSendQueue::take() {
    std::lock_guard lock(mutex_);
    // Clearing the flag re-arms the wake, so a put that comes right after this take schedules
    // another drain.
    wakePending_ = false;
    return Batch{std::exchange(items_, {}), state_ == State::finished};
}

}  // namespace halvoro
