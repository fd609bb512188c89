/*
 * Adapts one IndicatorController to two interfaces: the coordinator's IndicatorSurface and the
 * session's SessionIndicator. Every call from either side goes to the same controller, so both
 * sides drive a single indicator state. The cancel callback, the finish callback and the
 * dependencies pass straight into the controller at construction.
 */
#pragma once

#include <functional>

#include "App/IndicatorSurface.h"
#include "App/Session/SessionIndicator.h"
#include "Indicator/IndicatorController.h"

namespace halvoro {

// The floating recording indicator, as both the coordinator and the session see it.
class PanelIndicator final : public IndicatorSurface, public SessionIndicator {
  public:
    PanelIndicator(std::function<void()> onCancel, std::function<void()> onFinish,
                   IndicatorController::Dependencies dependencies)
        : controller_(std::move(onCancel), std::move(onFinish), std::move(dependencies)) {}

    // IndicatorSurface
    void showError(const QString& message) override {
        // Errors and hiding go through the same set call the session uses, so whichever side
        // called last decides what shows.
        controller_.set(IndicatorState::error(message));
    }
    void hide() override { controller_.set(IndicatorState::hidden()); }

    // SessionIndicator
    void set(const IndicatorState& state) override { controller_.set(state); }
    void setLevel(float level) override { controller_.setLevel(level); }
    void setTranscript(const QString& text) override { controller_.setTranscript(text); }
    void setModeLabel(const QString& label) override { controller_.setModeLabel(label); }

  private:
    IndicatorController controller_;
};

}  // namespace halvoro
