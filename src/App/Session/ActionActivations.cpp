/*
 * Builds and queries the per-action activation table from the stored bindings and mode; a lookup
 * that misses answers none or nothing, so a key event of an unbound or disabled action never
 * starts a session. The table reflects the bindings and mode only as they were at the last
 * applyHotkeyBindings call.
 */
#include "App/Session/ActionActivations.h"

#include "App/Session/SessionAlerts.h"
#include "Support/AppPreferences.h"
#include "Support/HotkeyConflictChecker.h"
#include "Support/Log.h"

namespace halvoro {

using namespace AppPreferences;

ActionActivations::ActionActivations(UserDefaults& defaults, SessionAlerts& alerts)
    : defaults_(defaults), alerts_(alerts) {}

void ActionActivations::applyHotkeyBindings() {
    const HotkeyActivationMode mode = activationMode(defaults_);
    std::map<ActionKind, HotkeyActivation> activations;
    for (const ActionBinding& binding : loadActionBindings(defaults_)) {
        // Only the first enabled binding of an action makes an entry; every entry gets the same
        // mode and the default hold threshold, so two bindings of one action share one state.
        if (binding.enabled && !activations.contains(binding.action)) {
            activations.emplace(binding.action,
                                HotkeyActivation(mode, HotkeyActivation::defaultHoldThreshold));
        }
    }
    // Swapping in a whole new map drops any activation state in progress.
    activations_ = std::move(activations);
}

void ActionActivations::checkHotkeyConflictsAtLaunch() {
    // Reads the bindings afresh, so it checks what is stored, not the table.
    for (const ActionBinding& binding : loadActionBindings(defaults_)) {
        if (!binding.enabled) {
            continue;
        }
        const auto conflict = HotkeyConflictChecker::check(binding.hotkey);
        if (!conflict) {
            continue;
        }
        if (conflict->severity == HotkeyConflict::Severity::caution) {
            qCInfo(Log::hotkey()).noquote() << QStringLiteral("hotkey caution at launch (%1): %2")
                                                   .arg(toRaw(binding.action), conflict->reason);
        } else {
            qCCritical(Log::hotkey()).noquote()
                << QStringLiteral("hotkey conflict at launch (%1): %2")
                       .arg(toRaw(binding.action), conflict->reason);
            alerts_.setIndicator(IndicatorState::error(conflict->reason));
        }
    }
}

ActivationCommand ActionActivations::handle(ActionKind action, HotkeyEvent event) {
    auto found = activations_.find(action);
    if (found == activations_.end()) {
        return ActivationCommand::none;
    }
    return found->second.handle(event);
}

void ActionActivations::reset(ActionKind action) {
    // An action without an entry is ignored.
    if (auto found = activations_.find(action); found != activations_.end()) {
        found->second.reset();
    }
}

std::optional<HotkeyActivationMode> ActionActivations::mode(ActionKind action) const {
    auto found = activations_.find(action);
    if (found == activations_.end()) {
        return std::nullopt;
    }
    return found->second.mode();
}

}  // namespace halvoro
