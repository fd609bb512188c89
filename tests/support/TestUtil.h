#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace halvoro::test {

// Spins the event loop until `condition` holds or `timeout` passes; returns the
// condition's final value.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Spins the event loop for `duration`.
inline void spin(std::chrono::milliseconds duration) {
    QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// The longest the main thread may go without turning its event loop in a "nothing
// freezes" check: loose enough for a loaded two-core machine, twice that under ASan.
inline std::chrono::milliseconds stallBound() {
#if defined(__SANITIZE_ADDRESS__)
    return std::chrono::seconds(2);
#else
    return std::chrono::seconds(1);
#endif
}

// Measures, while it lives, the longest time this thread's event loop went without
// answering a timer due every 5 ms.
class StallProbe {
  public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kInterval);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart() - kInterval); });
        clock_.start();
        timer_.start();
    }
    std::chrono::milliseconds longest() const { return std::chrono::milliseconds(longest_); }

  private:
    static constexpr int kInterval = 5;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

}  // namespace halvoro::test
