#include "Platform/QtPanelTimer.h"

namespace halvoro {

QtPanelTimer::QtPanelTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The callback may start or cancel this timer again, or destroy its owner.
        auto fire = std::move(fire_);
        fire_ = nullptr;
        if (fire) {
            fire();
        }
    });
}

void QtPanelTimer::start(std::chrono::milliseconds delay, std::function<void()> fire) {
    fire_ = std::move(fire);
    timer_.start(delay);
}

void QtPanelTimer::cancel() {
    timer_.stop();
    fire_ = nullptr;
}

PanelTimerFactory QtPanelTimer::factory() {
    return [] { return std::make_unique<QtPanelTimer>(); };
}

}  // namespace halvoro
