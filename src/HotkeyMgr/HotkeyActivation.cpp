/*
 * Maps one action's key events to start and stop commands. In any mode other than tapToToggle, a
 * press starts and a release stops, with no state kept. In tapToToggle, a four-state machine tells
 * a short tap, which latches capture until the next press, from a long hold, which stops on
 * release.
 */
#include "HotkeyMgr/HotkeyActivation.h"

namespace halvoro {

ActivationCommand HotkeyActivation::handle(HotkeyEvent event) {
    if (mode_ == HotkeyActivationMode::tapToToggle) {
        return handleTapToToggle(event);
    }
    switch (event.kind) {
        case HotkeyEvent::Kind::hotkeyDown:
            return ActivationCommand::start;
        case HotkeyEvent::Kind::hotkeyUp:
            return ActivationCommand::stop;
        // Failure events produce no command in either mode and leave the toggle state unchanged.
        case HotkeyEvent::Kind::permissionLost:
        case HotkeyEvent::Kind::registrationFailed:
            break;
    }
    return ActivationCommand::none;
}

ActivationCommand HotkeyActivation::handleTapToToggle(HotkeyEvent event) {
    using Kind = State::Kind;
    const bool down = event.kind == HotkeyEvent::Kind::hotkeyDown;
    const bool up = event.kind == HotkeyEvent::Kind::hotkeyUp;
    if (!down && !up) {
        return ActivationCommand::none;
    }
    switch (state_.kind) {
        case Kind::idle:
            if (down) {
                state_ = State::heldFromStart(event.timestamp);
                return ActivationCommand::start;
            }
            return ActivationCommand::none;
        case Kind::heldFromStart:
            if (down) {
                return ActivationCommand::none;
            }
            // Strict: a press held exactly the threshold is a hold.
            if (event.timestamp - state_.downAt < holdThreshold_) {
                // Example with threshold 0.3: press at 10.0 and release at 10.2 gives 0.2, which
                // latches; release at 10.5 gives 0.5, which stops.
                state_ = State::latched();
                return ActivationCommand::none;
            }
            state_ = State::idle();
            return ActivationCommand::stop;
        case Kind::latched:
            if (down) {
                // The press that ends a latch stops capture at once; the next state swallows its
                // release, so that release is not read as a new tap.
                state_ = State::stoppingAwaitingRelease();
                return ActivationCommand::stop;
            }
            return ActivationCommand::none;
        case Kind::stoppingAwaitingRelease:
            if (up) {
                state_ = State::idle();
            }
            return ActivationCommand::none;
    }
    return ActivationCommand::none;
}

HotkeyActivation::TerminalHeal HotkeyActivation::terminalHeal(bool isCapturing,
                                                              HotkeyActivationMode mode) {
    const bool toggle = mode == HotkeyActivationMode::tapToToggle;
    // Only toggle mode needs healing; in the other mode, capture already ends with the key's
    // release.
    return {.stopCapture = isCapturing && toggle, .resetLatch = toggle};
}

}  // namespace halvoro
