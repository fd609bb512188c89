/*
 * Drives a StreamWatchdogTimer from cleanup events. start arms the first-token deadline, each
 * token re-arms the inter-token deadline, and a terminal event stops the timer. A firing is logged
 * and turned into a timeout error through onTimeout.
 */
#include "LLM/CleanupStreamWatchdogTimer.h"

#include "Support/Log.h"

namespace halvoro {

CleanupStreamWatchdogTimer::CleanupStreamWatchdogTimer(
    CleanupStreamWatchdog deadlines, std::function<void(const ZemError&)> onTimeout)
    : deadlines_(deadlines),
      onTimeout_(std::move(onTimeout)),
      timer_([this](bool hadFirstToken, std::int64_t elapsedMs) {
          qCInfo(Log::cleanup(), "client cleanup watchdog fired hadFirstToken=%s after %lldms",
                 hadFirstToken ? "true" : "false", static_cast<long long>(elapsedMs));
          onTimeout_(deadlines_.timeoutError(hadFirstToken));
      }) {}

void CleanupStreamWatchdogTimer::start() {
    timer_.start(deadlines_.firstTokenDeadlineMs);
}

void CleanupStreamWatchdogTimer::note(const CleanupEvent& event) {
    if (event.isTerminal()) {
        timer_.stop();
        return;
    }
    // The first token is marked before re-arming, so any later firing reports an inter-token
    // stall.
    timer_.markFirstToken();
    timer_.rearm(deadlines_.interTokenDeadlineMs);
}

}  // namespace halvoro
