#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "Support/ActionKind.h"
#include "Support/ModifierHotkey.h"

namespace halvoro {

// One shortcut: an action started by a modifier key.
struct ActionBinding {
    QString id;  // "default-<action>" for the defaults, a UUID string for added ones
    ActionKind action = ActionKind::dictate;
    ModifierHotkey hotkey = ModifierHotkey::rightCommand;
    bool enabled = true;
    bool showOnHome = true;

    bool operator==(const ActionBinding&) const = default;

    // dictate on Right Command, translate on Right Option, ask on Right Shift; no polish.
    static const std::vector<ActionBinding>& defaults();

    // The stored form: an object with exactly "id", "action", "hotkey", "enabled" and
    // "showOnHome". Decoding needs all five with the right types (other keys are
    // ignored) and raw values that name a case.
    QJsonObject toJson() const;
    static std::optional<ActionBinding> fromJson(const QJsonValue& json);

    // A compact JSON array of bindings; decoding fails as a whole when any element does.
    static QByteArray encodeList(const std::vector<ActionBinding>& bindings);
    static std::optional<std::vector<ActionBinding>> decodeList(const QByteArray& json);
};

// The key of the first enabled binding for `action`, in list order.
std::optional<ModifierHotkey> firstEnabledHotkey(ActionKind action,
                                                 const std::vector<ActionBinding>& bindings);

}  // namespace halvoro
