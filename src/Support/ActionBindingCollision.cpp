/*
 * Finds, reports and resolves key collisions among enabled shortcut bindings. collidingIDs groups
 * the enabled bindings by hotkey. issues turns that grouping into a translated warning per binding
 * id. repair resolves each collision by disabling the later bindings rather than removing them, so
 * the list keeps its length.
 */
#include "Support/ActionBindingCollision.h"

#include <QCoreApplication>
#include <QHash>

#include "Support/HotkeyConflictChecker.h"

namespace halvoro::ActionBindingCollision {

QSet<QString> collidingIDs(const std::vector<ActionBinding>& bindings) {
    QHash<ModifierHotkey, QStringList> idsByKey;
    for (const ActionBinding& binding : bindings) {
        if (binding.enabled) {
            // Ids are appended in list order, and a disabled binding never joins a group.
            idsByKey[binding.hotkey].append(binding.id);
        }
    }
    QSet<QString> colliding;
    for (const QStringList& ids : std::as_const(idsByKey)) {
        // A group of two or more marks all of its ids, the first one included.
        if (ids.size() >= 2) {
            for (const QString& id : ids) {
                colliding.insert(id);
            }
        }
    }
    return colliding;
}

std::vector<ActionBinding> repair(const std::vector<ActionBinding>& bindings) {
    QSet<ModifierHotkey> claimed;
    std::vector<ActionBinding> repaired = bindings;
    for (ActionBinding& binding : repaired) {
        if (!binding.enabled) {
            continue;
        }
        // For enabled bindings on one key at positions 0, 2 and 3, position 0 claims the key and
        // positions 2 and 3 are disabled.
        if (claimed.contains(binding.hotkey)) {
            binding.enabled = false;
        } else {
            claimed.insert(binding.hotkey);
        }
    }
    return repaired;
}

QMap<QString, QString> issues(const std::vector<ActionBinding>& bindings) {
    const QSet<QString> colliding = collidingIDs(bindings);
    QMap<QString, QString> messages;
    for (const ActionBinding& binding : bindings) {
        if (!binding.enabled) {
            continue;
        }
        // The collision message takes precedence, so a colliding fnGlobe binding gets no fnGlobe
        // caveat. Bindings that share an id share one map entry, and the later one overwrites the
        // earlier.
        if (colliding.contains(binding.id)) {
            messages.insert(binding.id,
                            title(binding.hotkey) +
                                QCoreApplication::translate(
                                    "Halvoro", " is already used by another shortcut. ") +
                                QCoreApplication::translate("Halvoro", "Choose a different key."));
        } else if (binding.hotkey == ModifierHotkey::fnGlobe) {
            messages.insert(binding.id, HotkeyConflictChecker::fnGlobeReason());
        }
    }
    return messages;
}

}  // namespace halvoro::ActionBindingCollision
