#pragma once

#include "Support/PracticeSink.h"

namespace halvoro {

class PracticeHost;

// The shortcut test's sink: the session only reports presses of `action`'s key to it and
// starts nothing. Main thread.
class HotkeyTestModel final : public PracticeSink {
    Q_OBJECT
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)

  public:
    // `host` may be null and must outlive the model.
    HotkeyTestModel(ActionKind action, PracticeHost* host, QObject* parent = nullptr);

    bool pressed() const { return pressed_; }
    ActionKind action() const { return action_; }

    // When the step shows and when it goes; nothing without a host.
    void attach();
    void detach();

    std::optional<ActionKind> practiceAction() const override { return action_; }
    bool isHotkeyTest() const override { return true; }
    void hotkeyPressed() override;
    void reset() override;

  signals:
    void pressedChanged();

  private:
    void setPressed(bool pressed);

    bool pressed_ = false;
    const ActionKind action_;
    PracticeHost* const host_;
};

}  // namespace halvoro
