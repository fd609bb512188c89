/*
 * Adapts the session's suggestion interface to the floating panel. It owns a SuggestionController
 * built from the moved-in dependencies and passes each show and dismiss call straight to it,
 * moving the add callback along.
 */
#pragma once

#include "App/Session/SessionSuggestions.h"
#include "App/SuggestionController.h"
#include "App/SuggestionView.h"

namespace halvoro {

// The floating dictionary-suggestion panel as the session drives it.
class PanelSuggestions final : public SessionSuggestions {
  public:
    explicit PanelSuggestions(SuggestionController::Dependencies dependencies)
        : controller_(std::move(dependencies)) {}

    void show(const QString& phrase, const QString& canonical,
              std::function<void()> onAdd) override {
        controller_.show(phrase, canonical, std::move(onAdd));
    }
    void dismiss() override { controller_.dismiss(); }

  private:
    SuggestionController controller_;
};

}  // namespace halvoro
