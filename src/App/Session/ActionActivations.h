#pragma once

#include <map>
#include <optional>

#include "HotkeyMgr/HotkeyActivation.h"
#include "HotkeyMgr/HotkeyEvent.h"
#include "Support/ActionKind.h"

namespace halvoro {

class SessionAlerts;
class UserDefaults;

// The per-action activation table: whether a key event of an action starts or stops its
// session, by the stored bindings and activation mode. Main thread.
class ActionActivations {
  public:
    ActionActivations(UserDefaults& defaults, SessionAlerts& alerts);

    // Rebuilds the table from the stored bindings; every state is dropped.
    void applyHotkeyBindings();
    // A conflict is logged and shown; a caution is only logged.
    void checkHotkeyConflictsAtLaunch();
    // `none` for an action without an enabled binding.
    ActivationCommand handle(ActionKind action, HotkeyEvent event);
    void reset(ActionKind action);
    // Absent for an action without an enabled binding.
    std::optional<HotkeyActivationMode> mode(ActionKind action) const;

  private:
    UserDefaults& defaults_;
    SessionAlerts& alerts_;
    std::map<ActionKind, HotkeyActivation> activations_;
};

}  // namespace halvoro
