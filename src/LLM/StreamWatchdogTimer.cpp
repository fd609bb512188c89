/*
 * Wraps a single-shot precise QTimer and an elapsed clock; on timeout it reports whether a first
 * token was seen and how many milliseconds have passed since start.
 */
#include "LLM/StreamWatchdogTimer.h"

#include <algorithm>

namespace halvoro {

StreamWatchdogTimer::StreamWatchdogTimer(Fired onFire) : onFire_(std::move(onFire)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { onFire_(hadFirstToken_, sinceStart_.elapsed()); });
}

void StreamWatchdogTimer::start(std::int64_t deadlineMs) {
    hadFirstToken_ = false;
    sinceStart_.start();
    rearm(deadlineMs);
}

void StreamWatchdogTimer::rearm(std::int64_t deadlineMs) {
    // The deadline is clamped to QTimer's int range: a negative value fires on the next event-loop
    // pass, and a huge one waits at most INT32_MAX ms, about 24.8 days.
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(deadlineMs, 0, INT32_MAX)));
}

}  // namespace halvoro
