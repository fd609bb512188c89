#pragma once

#include <QAudioFormat>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "AudioEngine/AudioInput.h"
#include "Support/MainThread.h"

namespace halvoro::test {

// An input device the test drives: it sets the format the device reports, makes start
// fail or hold its answer, delivers buffers to the tap from any thread, and fires
// configuration changes. A start answers on the main thread's event loop.
class FakeAudioInput final : public AudioInput {
  public:
    struct Record {
        int installs = 0;
        int removes = 0;
        int starts = 0;
        int stops = 0;
        int observersRegistered = 0;
    };

    // Shared with the test, which keeps a handle after the engine takes ownership.
    struct State {
        std::mutex mutex;
        std::mutex tapMutex;  // held while the tap runs, as the platform's contract says
        QAudioFormat format;
        std::optional<QString> startError;
        bool holdStarts = false;
        std::vector<std::function<void()>> heldAnswers;
        bool running = false;
        TapBlock tap;
        QAudioFormat tapFormat;
        int tapBufferFrames = 0;
        std::vector<std::shared_ptr<std::function<void()>>> observers;
        Record record;
    };

    explicit FakeAudioInput(std::shared_ptr<State> state) : state_(std::move(state)) {}

    QAudioFormat inputFormat() override {
        const std::lock_guard lock(state_->mutex);
        return state_->format;
    }

    void installTap(int bufferFrames, const QAudioFormat& format, TapBlock block) override {
        const std::scoped_lock lock(state_->tapMutex, state_->mutex);
        ++state_->record.installs;
        state_->tapBufferFrames = bufferFrames;
        state_->tapFormat = format;
        state_->tap = std::move(block);
    }

    void removeTap() override {
        const std::scoped_lock lock(state_->tapMutex, state_->mutex);
        ++state_->record.removes;
        state_->tap = nullptr;
    }

    void start(StartDone done) override {
        std::expected<void, QString> result;
        {
            const std::lock_guard lock(state_->mutex);
            ++state_->record.starts;
            if (state_->startError) {
                result = std::unexpected(*state_->startError);
            } else {
                state_->running = true;
            }
        }
        auto answer = [done = std::move(done), result] { done(result); };
        const std::lock_guard lock(state_->mutex);
        if (state_->holdStarts) {
            state_->heldAnswers.push_back(std::move(answer));
        } else {
            postToMainThread(std::move(answer));
        }
    }

    void stop() override {
        const std::lock_guard lock(state_->mutex);
        ++state_->record.stops;
        state_->running = false;
    }

    bool isRunning() const override {
        const std::lock_guard lock(state_->mutex);
        return state_->running;
    }

    std::unique_ptr<Observation> observeConfigurationChanges(
        std::function<void()> onChange) override {
        auto handler = std::make_shared<std::function<void()>>(std::move(onChange));
        const std::lock_guard lock(state_->mutex);
        ++state_->record.observersRegistered;
        state_->observers.push_back(handler);
        return std::make_unique<Registration>(state_, handler);
    }

  private:
    class Registration final : public Observation {
      public:
        Registration(std::shared_ptr<State> state, std::shared_ptr<std::function<void()>> handler)
            : state_(std::move(state)), handler_(std::move(handler)) {}
        ~Registration() override {
            const std::lock_guard lock(state_->mutex);
            std::erase(state_->observers, handler_);
        }

      private:
        std::shared_ptr<State> state_;
        std::shared_ptr<std::function<void()>> handler_;
    };

    std::shared_ptr<State> state_;
};

// Test-side controls over a FakeAudioInput's state.
class FakeAudioInputControl {
  public:
    FakeAudioInputControl() : state_(std::make_shared<FakeAudioInput::State>()) {}

    std::unique_ptr<FakeAudioInput> makeInput() const {
        return std::make_unique<FakeAudioInput>(state_);
    }

    void setFormat(const QAudioFormat& format) {
        const std::lock_guard lock(state_->mutex);
        state_->format = format;
    }
    void failStart(std::optional<QString> error) {
        const std::lock_guard lock(state_->mutex);
        state_->startError = std::move(error);
    }
    // Keeps the answers to starts until `releaseStarts`, as a sound server that is slow
    // to open the device.
    void holdStarts() {
        const std::lock_guard lock(state_->mutex);
        state_->holdStarts = true;
    }
    void releaseStarts() {
        std::vector<std::function<void()>> answers;
        {
            const std::lock_guard lock(state_->mutex);
            state_->holdStarts = false;
            answers.swap(state_->heldAnswers);
        }
        for (auto& answer : answers) {
            postToMainThread(std::move(answer));
        }
    }
    // What the platform does on a hardware change: the engine stops on its own.
    void stopFromOutside() {
        const std::lock_guard lock(state_->mutex);
        state_->running = false;
    }

    // Runs the tap as the audio thread would; false when no tap is installed.
    bool deliver(std::span<const std::byte> frames) {
        const std::lock_guard tapLock(state_->tapMutex);
        AudioInput::TapBlock tap;
        {
            const std::lock_guard lock(state_->mutex);
            tap = state_->tap;
        }
        if (!tap) {
            return false;
        }
        tap(frames);
        return true;
    }

    // Runs every registered observer, as the owner's event loop would.
    void fireConfigurationChange() {
        std::vector<std::shared_ptr<std::function<void()>>> observers;
        {
            const std::lock_guard lock(state_->mutex);
            observers = state_->observers;
        }
        for (const auto& observer : observers) {
            (*observer)();
        }
    }

    FakeAudioInput::Record record() const {
        const std::lock_guard lock(state_->mutex);
        return state_->record;
    }
    std::size_t liveObservers() const {
        const std::lock_guard lock(state_->mutex);
        return state_->observers.size();
    }
    bool hasTap() const {
        const std::lock_guard lock(state_->mutex);
        return static_cast<bool>(state_->tap);
    }
    bool running() const {
        const std::lock_guard lock(state_->mutex);
        return state_->running;
    }
    QAudioFormat tapFormat() const {
        const std::lock_guard lock(state_->mutex);
        return state_->tapFormat;
    }
    int tapBufferFrames() const {
        const std::lock_guard lock(state_->mutex);
        return state_->tapBufferFrames;
    }

  private:
    std::shared_ptr<FakeAudioInput::State> state_;
};

}  // namespace halvoro::test
