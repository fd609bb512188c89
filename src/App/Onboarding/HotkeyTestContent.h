#pragma once

#include "App/Onboarding/HotkeyTestModel.h"
#include "App/Onboarding/StepContent.h"

class QStackedWidget;

namespace halvoro {

class Keycap;
class KitText;
class StyledButton;
class WalkthroughModel;

// The shortcut test: the action's key, waiting for one press; or, with no enabled binding,
// a way to set one up. Follows the walkthrough's bindings as they are reloaded.
class HotkeyTestContent final : public StepContent {
    Q_OBJECT

  public:
    HotkeyTestContent(ActionKind action, WalkthroughModel& walkthrough, QWidget* parent = nullptr);

    HotkeyTestModel& model() { return model_; }
    // The key card, or null while the action has no enabled binding.
    Keycap* keycap() const { return keycap_; }
    bool showsKeyCard() const;
    QString statusText() const;

    void attach() override { model_.attach(); }
    void detach() override { model_.detach(); }

  private:
    void showBindings();
    void showPressed();

    WalkthroughModel& walkthrough_;
    HotkeyTestModel model_;
    QStackedWidget* cards_;
    QWidget* keyCard_;
    Keycap* keycap_ = nullptr;
    QWidget* pressedRow_;
    QWidget* waitingRow_;
};

}  // namespace halvoro
