#pragma once

#include <functional>

#include "Assist/AssistEvent.h"
#include "Assist/AssistStreamWatchdog.h"
#include "LLM/StreamWatchdogTimer.h"

namespace halvoro {

// The assistant consumer's watchdog. It waits `firstTokenDeadlineMs` at the start; every
// token and every meta re-arm it with `interTokenDeadlineMs` and count as the first
// token; a heartbeat re-arms it with the deadline of the phase the run is in. When it
// fires it stops and hands the timeout error to `onTimeout`, where the consumer shows it
// and cancels its stream. Main thread only.
class AssistStreamWatchdogTimer {
  public:
    AssistStreamWatchdogTimer(AssistStreamWatchdog deadlines,
                              std::function<void(const ZemError&)> onTimeout);

    void start();
    // A terminal event stops the watchdog.
    void note(const AssistEvent& event);
    void stop() { timer_.stop(); }

    bool hadFirstToken() const { return timer_.hadFirstToken(); }

  private:
    AssistStreamWatchdog deadlines_;
    std::function<void(const ZemError&)> onTimeout_;
    StreamWatchdogTimer timer_;
};

}  // namespace halvoro
