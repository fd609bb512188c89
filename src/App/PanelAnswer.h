#pragma once

#include <functional>
#include <optional>

#include "AnswerPanel/AnswerPanelController.h"
#include "App/IdleMemory.h"
#include "App/Session/SessionAnswerPanel.h"
#include "Support/HalvoroTheme/SystemAppearance.h"

namespace halvoro {

// The floating answer panel as the session drives it. The panel, its document and its
// fonts are made for the first answer, not at launch: many sessions never ask anything.
// The desktop's look, which the panel may follow, is asked at launch.
class PanelAnswer final : public SessionAnswerPanel {
  public:
    PanelAnswer(std::function<void(const QString&)> onInsert, std::function<void()> onClose,
                AnswerPanelController::Dependencies dependencies)
        : onInsert_(std::move(onInsert)),
          onClose_(std::move(onClose)),
          dependencies_(std::move(dependencies)) {
        // The desktop is asked its look now, at launch, so that its answer is in by the first
        // answer: the portal answers asynchronously.
        if (dependencies_.appearance == nullptr) {
            dependencies_.appearance = &SystemAppearance::shared();
        }
    }

    // A new answer lets go of the last one's document: its pages go back to the system.
    void begin(const QString& question) override {
        controller().begin(question);
        IdleMemory::releaseFreedHeap();
    }
    void appendToken(const QString& token) override { controller().appendToken(token); }
    void finishStreaming() override { controller().finishStreaming(); }
    void showError(const QString& message) override { controller().showError(message); }
    void hide() override {
        if (controller_) {
            controller_->hide();
        }
    }
    bool isStreaming() const override {
        return controller_ && controller_->state().kind() == AnswerPanelState::Case::streaming;
    }

  private:
    AnswerPanelController& controller() {
        if (!controller_) {
            controller_.emplace(onInsert_, onClose_, dependencies_);
        }
        return *controller_;
    }

    std::function<void(const QString&)> onInsert_;
    std::function<void()> onClose_;
    AnswerPanelController::Dependencies dependencies_;
    std::optional<AnswerPanelController> controller_;
};

}  // namespace halvoro
