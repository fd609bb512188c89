#pragma once

#include <QTimer>

#include "Platform/PanelTimer.h"

namespace halvoro {

// PanelTimer on a precise single-shot QTimer of the calling thread's event loop.
class QtPanelTimer final : public PanelTimer {
  public:
    QtPanelTimer();

    void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel() override;
    bool isActive() const override { return timer_.isActive(); }

    static PanelTimerFactory factory();

  private:
    QTimer timer_;
    std::function<void()> fire_;
};

}  // namespace halvoro
