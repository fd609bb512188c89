#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/PanelTimer.h"

namespace halvoro::test {

// Panel timers that fire only when a test says so. Every timer the factory makes stays
// reachable through the registry, in creation order.
class FakePanelTimer final : public PanelTimer {
  public:
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        delay_ = delay;
        fire_ = std::move(fire);
        ++starts_;
    }
    void cancel() override { fire_ = nullptr; }
    bool isActive() const override { return static_cast<bool>(fire_); }

    // Runs the pending callback as if the delay had passed; false when none is pending.
    bool fire() {
        auto fire = std::move(fire_);
        fire_ = nullptr;
        if (!fire) {
            return false;
        }
        fire();
        return true;
    }
    std::chrono::milliseconds delay() const { return delay_; }
    int starts() const { return starts_; }

  private:
    std::function<void()> fire_;
    std::chrono::milliseconds delay_{0};
    int starts_ = 0;
};

class FakePanelTimers {
  public:
    PanelTimerFactory factory() {
        return [this] {
            auto timer = std::make_unique<FakePanelTimer>();
            timers_.push_back(timer.get());
            return timer;
        };
    }
    FakePanelTimer& operator[](std::size_t index) { return *timers_.at(index); }
    std::size_t size() const { return timers_.size(); }

  private:
    std::vector<FakePanelTimer*> timers_;
};

}  // namespace halvoro::test
