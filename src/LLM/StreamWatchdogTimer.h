#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace halvoro {

// A consumer-side deadline for one streamed run: armed at the start, re-armed as events
// arrive, firing once when a deadline passes without a re-arm. Remembers whether the run
// has had its first token. Lives on the thread that consumes the stream (the main thread).
class StreamWatchdogTimer {
  public:
    using Fired = std::function<void(bool hadFirstToken, std::int64_t elapsedMs)>;

    explicit StreamWatchdogTimer(Fired onFire);

    // Begins a run: no first token yet, the clock of the run starts now.
    void start(std::int64_t deadlineMs);
    void rearm(std::int64_t deadlineMs);
    void markFirstToken() { hadFirstToken_ = true; }
    void stop() { timer_.stop(); }

    bool hadFirstToken() const { return hadFirstToken_; }
    bool isArmed() const { return timer_.isActive(); }

  private:
    QTimer timer_;
    QElapsedTimer sinceStart_;
    bool hadFirstToken_ = false;
    Fired onFire_;
};

}  // namespace halvoro
