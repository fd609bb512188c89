#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/ModifierFlagsSource.h"
#include "Platform/WakeNotifier.h"

namespace halvoro::test {

// A flags source with a real loop thread and a scripted tap. Deliveries the test
// makes go through the same queue as the manager's posted blocks, so they run on the
// loop thread in the order they were made. Its counters live in a Probe the test
// keeps, so they stay readable after the manager (which owns the source) is gone.
class FakeModifierFlagsSource final : public ModifierFlagsSource {
  public:
    struct Probe {
        std::atomic<bool> listenAllowed = true;
        std::atomic<bool> installSucceeds = true;
        std::atomic<int> requests = 0;
        std::atomic<int> spawns = 0;
        std::atomic<int> installs = 0;
        std::atomic<int> enables = 0;
        std::atomic<bool> loopRunning = false;
        // Set by the test to make installTap wait until it is cleared.
        std::atomic<bool> holdInstall = false;
        std::atomic<bool> installWaiting = false;

        std::mutex mutex;
        std::thread::id loopThread;         // the current loop thread
        std::thread::id lastTapCallThread;  // where installTap/enableTap last ran
    };

    explicit FakeModifierFlagsSource(std::shared_ptr<Probe> probe) : probe_(std::move(probe)) {}
    ~FakeModifierFlagsSource() override { stopLoopThread(); }

    // Test side, any thread: one flags change, delivered if the tap is on.
    void sendFlags(std::uint64_t flags) {
        post([this, flags] {
            if (installed_ && enabled_ && callbacks_.onFlagsChanged) {
                callbacks_.onFlagsChanged(flags);
            }
        });
    }
    // Test side: the system switches the tap off and says so.
    void disableTap(std::uint32_t reason) {
        post([this, reason] {
            enabled_ = false;
            if (callbacks_.onTapDisabled) {
                callbacks_.onTapDisabled(reason);
            }
        });
    }
    // Test side: the tap goes away without notice.
    void dropTap() {
        post([this] { installed_ = false; });
    }
    // Test side: runs `block` on the loop thread and waits for it.
    void sync() {
        std::promise<void> done;
        post([&done] { done.set_value(); });
        done.get_future().wait();
    }

    bool preflightListenAccess() override { return probe_->listenAllowed; }
    void requestListenAccess() override { ++probe_->requests; }

    void spawnLoopThread(std::function<void()> body) override {
        if (thread_.joinable()) {
            thread_.join();
        }
        ++probe_->spawns;
        thread_ = std::thread([this, body = std::move(body)] {
            {
                std::lock_guard lock(probe_->mutex);
                probe_->loopThread = std::this_thread::get_id();
            }
            body();
        });
    }

    void stopLoopThread() override {
        probe_->holdInstall = false;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            blocks_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    bool installTap(Callbacks callbacks) override {
        noteTapCall();
        ++probe_->installs;
        probe_->installWaiting = true;
        while (probe_->holdInstall) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        probe_->installWaiting = false;
        if (!probe_->installSucceeds) {
            return false;
        }
        callbacks_ = std::move(callbacks);
        installed_ = true;
        enabled_ = true;
        return true;
    }
    bool isTapInstalled() const override { return installed_; }
    void enableTap() override {
        noteTapCall();
        ++probe_->enables;
        enabled_ = true;
    }

    void runLoop() override {
        probe_->loopRunning = true;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !blocks_.empty(); });
            if (stopping_) {
                break;
            }
            auto block = std::move(blocks_.front());
            blocks_.pop_front();
            lock.unlock();
            block();
            lock.lock();
        }
        probe_->loopRunning = false;
    }

    void post(std::function<void()> block) override {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            blocks_.push_back(std::move(block));
        }
        wake_.notify_all();
    }

  private:
    void noteTapCall() {
        std::lock_guard lock(probe_->mutex);
        probe_->lastTapCallThread = std::this_thread::get_id();
    }

    const std::shared_ptr<Probe> probe_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> blocks_;
    bool stopping_ = false;

    // Loop thread only.
    Callbacks callbacks_;
    bool installed_ = false;
    bool enabled_ = false;
};

// Wake notifications fired by the test.
class FakeWakeNotifier final : public WakeNotifier {
  public:
    std::unique_ptr<Subscription> subscribe(std::function<void()> onWake) override {
        auto subscription = std::make_unique<Entry>(*this);
        callbacks_[subscription.get()] = std::move(onWake);
        return subscription;
    }
    void fire() {
        for (auto& [entry, callback] : callbacks_) {
            callback();
        }
    }
    std::size_t subscriberCount() const { return callbacks_.size(); }

  private:
    class Entry final : public Subscription {
      public:
        explicit Entry(FakeWakeNotifier& owner) : owner_(owner) {}
        ~Entry() override { owner_.callbacks_.erase(this); }

      private:
        FakeWakeNotifier& owner_;
    };

    std::map<const Subscription*, std::function<void()>> callbacks_;
};

}  // namespace halvoro::test
