#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace halvoro {

// A restartable one-shot delay on the main thread. The floating panels take their delays
// (automatic hide, end of a live resize) through it so tests can fire them at will.
class PanelTimer {
  public:
    virtual ~PanelTimer() = default;

    // Runs `fire` once after `delay`, unless cancelled or started again before that.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

using PanelTimerFactory = std::function<std::unique_ptr<PanelTimer>()>;

}  // namespace halvoro
