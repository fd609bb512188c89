/*
 * Builds the default shortcuts and converts bindings to and from JSON. toJson and fromJson handle
 * one object, and encodeList and decodeList apply them to a whole array. firstEnabledHotkey picks
 * an action's key from a list in list order.
 */
#include "Support/ActionBinding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace halvoro {

namespace {

ActionBinding makeDefault(ActionKind action, ModifierHotkey hotkey) {
    // A default's id is "default-" plus the action's raw value, e.g. default-dictate, and it
    // starts enabled and shown on home.
    return {QStringLiteral("default-") + toRaw(action), action, hotkey, true, true};
}

}  // namespace

const std::vector<ActionBinding>& ActionBinding::defaults() {
    // A function-local static, built on the first call and returned by reference afterwards.
    static const std::vector<ActionBinding> list{
        makeDefault(ActionKind::dictate, ModifierHotkey::rightCommand),
        makeDefault(ActionKind::translate, ModifierHotkey::rightOption),
        makeDefault(ActionKind::ask, ModifierHotkey::rightShift),
    };
    return list;
}

QJsonObject ActionBinding::toJson() const {
    return QJsonObject{
        {"id", id},           {"action", toRaw(action)},  {"hotkey", toRaw(hotkey)},
        {"enabled", enabled}, {"showOnHome", showOnHome},
    };
}

std::optional<ActionBinding> ActionBinding::fromJson(const QJsonValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    const QJsonValue id = object.value("id");
    const QJsonValue action = object.value("action");
    const QJsonValue hotkey = object.value("hotkey");
    const QJsonValue enabled = object.value("enabled");
    const QJsonValue showOnHome = object.value("showOnHome");
    // All five fields are type-checked before any is used, so a missing key fails just like a
    // wrong type.
    if (!id.isString() || !action.isString() || !hotkey.isString() || !enabled.isBool() ||
        !showOnHome.isBool()) {
        return std::nullopt;
    }
    const auto parsedAction = parseActionKind(action.toString());
    const auto parsedHotkey = parseModifierHotkey(hotkey.toString());
    // An unknown action or hotkey name rejects the binding instead of falling back to a default.
    if (!parsedAction || !parsedHotkey) {
        return std::nullopt;
    }
    return ActionBinding{id.toString(), *parsedAction, *parsedHotkey, enabled.toBool(),
                         showOnHome.toBool()};
}

QByteArray ActionBinding::encodeList(const std::vector<ActionBinding>& bindings) {
    QJsonArray array;
    for (const ActionBinding& binding : bindings) {
        array.append(binding.toJson());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<ActionBinding>> ActionBinding::decodeList(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error and a valid non-array document, such as a bare object, both give nullopt.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    std::vector<ActionBinding> bindings;
    for (const QJsonValue& element : document.array()) {
        auto binding = fromJson(element);
        // One bad element discards the elements already decoded.
        if (!binding) {
            return std::nullopt;
        }
        bindings.push_back(std::move(*binding));
    }
    return bindings;
}

std::optional<ModifierHotkey> firstEnabledHotkey(ActionKind action,
                                                 const std::vector<ActionBinding>& bindings) {
    for (const ActionBinding& binding : bindings) {
        // It returns at the first enabled match, so of two enabled dictate bindings the earlier
        // one wins, and disabled matches are skipped.
        if (binding.action == action && binding.enabled) {
            return binding.hotkey;
        }
    }
    return std::nullopt;
}

}  // namespace halvoro
