/*
 * Drives a StreamWatchdogTimer from assistant events, choosing each deadline by the run's phase.
 */
#include "Assist/AssistStreamWatchdogTimer.h"

namespace halvoro {

AssistStreamWatchdogTimer::AssistStreamWatchdogTimer(AssistStreamWatchdog deadlines,
                                                     std::function<void(const ZemError&)> onTimeout)
    : deadlines_(deadlines),
      onTimeout_(std::move(onTimeout)),
      timer_([this](bool hadFirstToken, std::int64_t) {
          onTimeout_(deadlines_.timeoutError(hadFirstToken));
      }) {}

void AssistStreamWatchdogTimer::start() {
    timer_.start(deadlines_.firstTokenDeadlineMs);
}

void AssistStreamWatchdogTimer::note(const AssistEvent& event) {
    if (event.isTerminal()) {
        timer_.stop();
        return;
    }
    // A heartbeat keeps the run alive but does not count as a first token.
    if (std::holds_alternative<AssistEvent::Heartbeat>(event.value)) {
        timer_.rearm(timer_.hadFirstToken() ? deadlines_.interTokenDeadlineMs
                                            : deadlines_.firstTokenDeadlineMs);
        return;
    }
    // Any other non-terminal event, a meta included, marks the first token and switches to the
    // inter-token deadline.
    timer_.markFirstToken();
    timer_.rearm(deadlines_.interTokenDeadlineMs);
}

}  // namespace halvoro
