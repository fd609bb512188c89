#pragma once

#include <functional>

#include "AnswerPanel/AnswerPanelController.h"
#include "App/SessionAnswerPanel.h"

namespace halvoro {

// The floating answer panel as the session drives it.
class PanelAnswer final : public SessionAnswerPanel {
  public:
    PanelAnswer(std::function<void(const QString&)> onInsert, std::function<void()> onClose,
                AnswerPanelController::Dependencies dependencies)
        : controller_(std::move(onInsert), std::move(onClose), std::move(dependencies)) {}

    void begin(const QString& question) override { controller_.begin(question); }
    void appendToken(const QString& token) override { controller_.appendToken(token); }
    void finishStreaming() override { controller_.finishStreaming(); }
    void showError(const QString& message) override { controller_.showError(message); }
    void hide() override { controller_.hide(); }
    bool isStreaming() const override {
        return controller_.state().kind() == AnswerPanelState::Case::streaming;
    }

  private:
    AnswerPanelController controller_;
};

}  // namespace halvoro
