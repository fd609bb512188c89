/*
 * Passes attach and detach to the practice host when there is one, and turns a press or a reset
 * into the pressed flag. setPressed emits pressedChanged on every call, even when the value is
 * unchanged.
 */
#include "App/Onboarding/HotkeyTestModel.h"

#include "Support/PracticeHost.h"

namespace halvoro {

HotkeyTestModel::HotkeyTestModel(ActionKind action, PracticeHost* host, QObject* parent)
    : PracticeSink(parent), action_(action), host_(host) {}

void HotkeyTestModel::attach() {
    if (host_) {
        host_->attach(this);
    }
}

void HotkeyTestModel::detach() {
    if (host_) {
        host_->detach(this);
    }
}

void HotkeyTestModel::hotkeyPressed() {
    setPressed(true);
}

void HotkeyTestModel::reset() {
    setPressed(false);
}

void HotkeyTestModel::setPressed(bool pressed) {
    pressed_ = pressed;
    emit pressedChanged();
}

}  // namespace halvoro
