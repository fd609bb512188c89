/*
 * Holds the shortcut bindings and activation mode, loaded once from `defaults`. Each binding
 * operation builds a whole new vector from `bindings_`: setHotkey, setEnabled and setShowOnHome go
 * through editBinding, while addBinding and removeBinding build theirs directly. All of them hand
 * that vector to commit, the single place where `bindings_` is replaced and its issues are
 * recomputed. A mode change skips commit: it is published, stored and passed on by itself.
 */
#include "Settings/ShortcutsModel.h"

#include <QSet>
#include <algorithm>

#include "Platform/UserDefaults.h"
#include "Support/ActionBindingCollision.h"
#include "Support/AppPreferences.h"

namespace halvoro {

// `collisionErrors_` is computed from `bindings_` here, which works only because `bindings_` is
// declared before it and so is initialised first; swapping the two members would read an empty
// vector.
ShortcutsModel::ShortcutsModel(
    UserDefaults& defaults, std::function<void(const std::vector<ActionBinding>&)> onBindingsChange,
    std::function<void(HotkeyActivationMode)> onActivationModeChange, IdentifierFactory makeID,
    QObject* parent)
    : QObject(parent),
      bindings_(AppPreferences::loadActionBindings(defaults)),
      activationMode_(AppPreferences::activationMode(defaults)),
      collisionErrors_(ActionBindingCollision::issues(bindings_)),
      defaults_(defaults),
      onBindingsChange_(std::move(onBindingsChange)),
      onActivationModeChange_(std::move(onActivationModeChange)),
      makeID_(std::move(makeID)) {}

template <typename Edit>
void ShortcutsModel::editBinding(const QString& id, Edit edit) {
    // The edit goes to a copy, so `bindings_` still holds the old list until commit replaces it
    // whole.
    std::vector<ActionBinding> edited = bindings_;
    const auto found = std::find_if(edited.begin(), edited.end(),
                                    [&](const ActionBinding& binding) { return binding.id == id; });
    // Only the first binding with this id is edited; an unknown id leaves the copy equal to
    // `bindings_`, which commit republishes anyway.
    if (found != edited.end()) {
        edit(*found);
    }
    commit(std::move(edited));
}

void ShortcutsModel::setHotkey(const QString& id, ModifierHotkey hotkey) {
    editBinding(id, [hotkey](ActionBinding& binding) { binding.hotkey = hotkey; });
}

void ShortcutsModel::setEnabled(const QString& id, bool enabled) {
    editBinding(id, [enabled](ActionBinding& binding) { binding.enabled = enabled; });
}

void ShortcutsModel::setShowOnHome(const QString& id, bool showOnHome) {
    editBinding(id, [showOnHome](ActionBinding& binding) { binding.showOnHome = showOnHome; });
}

void ShortcutsModel::addBinding(ActionKind action) {
    // Only enabled bindings count as taken, so a disabled binding's key can be chosen again; for
    // example, with Right Option and Left Option enabled, the new binding gets Right Control.
    QSet<ModifierHotkey> taken;
    for (const ActionBinding& binding : bindings_) {
        if (binding.enabled) {
            taken.insert(binding.hotkey);
        }
    }
    static constexpr ModifierHotkey kOrder[] = {
        ModifierHotkey::rightOption, ModifierHotkey::leftOption, ModifierHotkey::rightControl,
        ModifierHotkey::leftCommand, ModifierHotkey::rightCommand};
    // Kept when every key in kOrder is taken.
    ModifierHotkey hotkey = ModifierHotkey::rightOption;
    for (ModifierHotkey candidate : kOrder) {
        if (!taken.contains(candidate)) {
            hotkey = candidate;
            break;
        }
    }
    std::vector<ActionBinding> edited = bindings_;
    edited.push_back(ActionBinding{makeID_(), action, hotkey, true, true});
    commit(std::move(edited));
}

void ShortcutsModel::removeBinding(const QString& id) {
    std::vector<ActionBinding> kept;
    // Every binding carrying this id is dropped; with no match the list is unchanged but is still
    // committed.
    std::copy_if(bindings_.begin(), bindings_.end(), std::back_inserter(kept),
                 [&](const ActionBinding& binding) { return binding.id != id; });
    commit(std::move(kept));
}

void ShortcutsModel::setActivationMode(HotkeyActivationMode mode) {
    // The value is published before it is written, and no equality check skips either step.
    activationMode_ = mode;
    emit activationModeChanged();
    AppPreferences::setActivationMode(mode, defaults_);
    if (onActivationModeChange_) {
        onActivationModeChange_(mode);
    }
}

void ShortcutsModel::commit(std::vector<ActionBinding> bindings) {
    bindings_ = std::move(bindings);
    emit bindingsChanged();
    // Issues are recomputed from the new list on every commit, so an edit that resolves a clash
    // clears its message.
    collisionErrors_ = ActionBindingCollision::issues(bindings_);
    emit collisionErrorsChanged();
    if (!collisionErrors_.isEmpty()) {
        return;  // the stored list and the live keys stay at the last list without issues
    }
    AppPreferences::saveActionBindings(bindings_, defaults_);
    if (onBindingsChange_) {
        onBindingsChange_(bindings_);
    }
}

}  // namespace halvoro
