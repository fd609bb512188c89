/*
 * Stands in for the microphone permission. Status and reason come from a shared State that the
 * test edits. Each requestAccess call only counts and queues its callback until the test calls
 * answer, which replies to every queued callback at once. Because the State is shared through a
 * pointer, the test keeps its own handle after handing the fake over.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "AudioEngine/MicrophoneAuthorizing.h"

namespace halvoro::test {

// A permission the test sets, with requests it answers later from any thread.
class FakeMicrophoneAuthorization final : public MicrophoneAuthorizing {
  public:
    // The fake's methods read and write these fields only while holding mutex.
    struct State {
        std::mutex mutex;
        MicrophoneAuthorizationStatus status = MicrophoneAuthorizationStatus::authorized;
        QString unavailableReason;  // given with `unavailable`
        std::vector<std::function<void(bool)>> pending;
        int requests = 0;
    };

    explicit FakeMicrophoneAuthorization(std::shared_ptr<State> state) : state_(std::move(state)) {}

    MicrophoneAuthorizationStatus status() override {
        const std::lock_guard lock(state_->mutex);
        return state_->status;
    }

    QString unavailableReason() const override {
        const std::lock_guard lock(state_->mutex);
        return state_->unavailableReason;
    }

    void requestAccess(std::function<void(bool granted)> answer) override {
        const std::lock_guard lock(state_->mutex);
        ++state_->requests;
        state_->pending.push_back(std::move(answer));
    }

    // Answers every open request on the calling thread.
    static void answer(State& state, bool granted) {
        std::vector<std::function<void(bool)>> pending;
        {
            const std::lock_guard lock(state.mutex);
            // The callbacks are taken out under the lock and run after it is released, so a
            // callback that calls requestAccess again does not deadlock. Such a new request waits
            // for the next answer.
            pending.swap(state.pending);
        }
        for (auto& reply : pending) {
            reply(granted);
        }
    }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace halvoro::test
