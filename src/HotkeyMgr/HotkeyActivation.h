#pragma once

#include "HotkeyMgr/ActivationCommand.h"
#include "HotkeyMgr/HotkeyEvent.h"
#include "Support/HotkeyActivationMode.h"

namespace halvoro {

// Turns one action's key events into start/stop commands. A plain value: no timer,
// no thread; the owner feeds it events and stores it back.
class HotkeyActivation {
  public:
    static constexpr double defaultHoldThreshold = 0.3;

    struct State {
        enum class Kind { heldFromStart, idle, latched, stoppingAwaitingRelease };

        Kind kind = Kind::idle;
        double downAt = 0.0;  // the press time, only for heldFromStart

        static constexpr State heldFromStart(double downAt) {
            return {Kind::heldFromStart, downAt};
        }
        static constexpr State idle() { return {Kind::idle, 0.0}; }
        static constexpr State latched() { return {Kind::latched, 0.0}; }
        static constexpr State stoppingAwaitingRelease() {
            return {Kind::stoppingAwaitingRelease, 0.0};
        }

        friend constexpr bool operator==(const State&, const State&) = default;
    };

    // What to do when a dictation ends by itself rather than by a key.
    struct TerminalHeal {
        bool stopCapture = false;
        bool resetLatch = false;

        friend constexpr bool operator==(const TerminalHeal&, const TerminalHeal&) = default;
    };

    explicit HotkeyActivation(HotkeyActivationMode mode,
                              double holdThreshold = defaultHoldThreshold)
        : mode_(mode), holdThreshold_(holdThreshold) {}

    HotkeyActivationMode mode() const { return mode_; }
    double holdThreshold() const { return holdThreshold_; }
    State state() const { return state_; }

    ActivationCommand handle(HotkeyEvent event);
    void reset() { state_ = State::idle(); }

    static TerminalHeal terminalHeal(bool isCapturing, HotkeyActivationMode mode);

  private:
    ActivationCommand handleTapToToggle(HotkeyEvent event);

    HotkeyActivationMode mode_;
    double holdThreshold_;
    State state_ = State::idle();
};

}  // namespace halvoro
