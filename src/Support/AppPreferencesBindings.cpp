// The shortcut list in the preferences store, with its repair on load and the two
// migrations from earlier storage schemes.
#include "Platform/UserDefaults.h"
#include "Support/ActionBindingCollision.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"

namespace halvoro::AppPreferences {

// The repaired list is not saved here, so a stored collision is repaired and logged again on every
// load until the bindings are next saved.
std::vector<ActionBinding> loadActionBindings(const UserDefaults& store) {
    const auto data = store.data(Keys::actionBindings);
    if (!data) {
        return migrateLegacyBindings(store);
    }
    const auto decoded = ActionBinding::decodeList(*data);
    if (!decoded) {
        qCCritical(Log::app(),
                   "actionBindings JSON failed to decode; falling back to migration/defaults");
        return migrateLegacyBindings(store);
    }
    std::vector<ActionBinding> repaired = ActionBindingCollision::repair(*decoded);
    if (repaired != *decoded) {
        qCCritical(Log::app(),
                   "actionBindings had colliding keys on load; disabled the duplicates");
    }
    return repaired;
}

void saveActionBindings(const std::vector<ActionBinding>& bindings, UserDefaults& store) {
    store.setData(Keys::actionBindings, ActionBinding::encodeList(bindings));
}

void migrateActionBindingsWalkthroughV3(UserDefaults& store) {
    if (store.boolean(Keys::actionBindingsWalkthroughV3)) {
        return;
    }
    // Set first, so a rewrite that goes wrong is not attempted again at every launch.
    store.setBool(Keys::actionBindingsWalkthroughV3, true);

    // Stored dictate, translate and ask bindings are dropped in favour of the defaults; every
    // other stored binding is appended after them in its stored order.
    std::vector<ActionBinding> migrated = ActionBinding::defaults();
    // loadActionBindings may itself fall back to the legacy keys, so a store that holds only the
    // earlier scheme is rewritten in this one step.
    for (const ActionBinding& binding : loadActionBindings(store)) {
        if (binding.action != ActionKind::dictate && binding.action != ActionKind::translate &&
            binding.action != ActionKind::ask) {
            migrated.push_back(binding);
        }
    }
    // Repair runs on the merged list because a kept binding may share a key with one of the
    // defaults.
    saveActionBindings(ActionBindingCollision::repair(migrated), store);
}

std::vector<ActionBinding> migrateLegacyBindings(const UserDefaults& store) {
    const auto dictationRaw = store.string(Keys::legacyHotkey);
    const bool assistantPresent =
        store.contains(Keys::legacyAssistantHotkey) || store.contains(Keys::legacyAssistantEnabled);
    // With no legacy key stored there is nothing to migrate, so the current defaults apply.
    if (!dictationRaw && !assistantPresent) {
        return ActionBinding::defaults();
    }

    // An absent or unparsable stored hotkey falls back to rightOption for dictation and leftOption
    // for the assistant.
    const ModifierHotkey dictationKey =
        parseModifierHotkey(dictationRaw.value_or(QString())).value_or(ModifierHotkey::rightOption);
    ModifierHotkey assistantKey =
        parseModifierHotkey(store.string(Keys::legacyAssistantHotkey).value_or(QString()))
            .value_or(ModifierHotkey::leftOption);
    const bool assistantEnabled = store.storedBool(Keys::legacyAssistantEnabled).value_or(true);
    // The two bindings must not share a key. E.g. both stored as leftOption: dictation keeps
    // leftOption and the assistant moves to rightOption.
    if (assistantKey == dictationKey) {
        assistantKey = dictationKey != ModifierHotkey::rightOption ? ModifierHotkey::rightOption
                                                                   : ModifierHotkey::leftOption;
    }
    // Dictation is always enabled; only the ask binding carries the stored enabled flag, which is
    // true when absent.
    return {
        {QStringLiteral("default-dictate"), ActionKind::dictate, dictationKey, true, true},
        {QStringLiteral("default-ask"), ActionKind::ask, assistantKey, assistantEnabled, true},
    };
}

}  // namespace halvoro::AppPreferences
