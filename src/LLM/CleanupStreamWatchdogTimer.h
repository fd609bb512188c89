#pragma once

#include <functional>

#include "LLM/CleanupEvent.h"
#include "LLM/CleanupStreamWatchdog.h"
#include "LLM/StreamWatchdogTimer.h"

namespace halvoro {

// The cleanup consumer's watchdog: waits `firstTokenDeadlineMs` for the first token and
// `interTokenDeadlineMs` after every token. When it fires it logs, stops, and hands the
// timeout error to `onTimeout`, where the consumer shows it and cancels its stream.
// Main thread only.
class CleanupStreamWatchdogTimer {
  public:
    CleanupStreamWatchdogTimer(CleanupStreamWatchdog deadlines,
                               std::function<void(const ZemError&)> onTimeout);

    void start();
    // A token re-arms; a terminal event stops the watchdog.
    void note(const CleanupEvent& event);
    void stop() { timer_.stop(); }

    bool hadFirstToken() const { return timer_.hadFirstToken(); }

  private:
    CleanupStreamWatchdog deadlines_;
    std::function<void(const ZemError&)> onTimeout_;
    StreamWatchdogTimer timer_;
};

}  // namespace halvoro
