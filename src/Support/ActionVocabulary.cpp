// Raw values and display titles of the action, key and mode enumerations.
#include <QCoreApplication>

#include "Support/ActionKind.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/ModifierHotkey.h"
#include "Support/RawEnum.h"

namespace halvoro {

namespace {

constexpr std::pair<ActionKind, const char*> kActionKinds[] = {
    {ActionKind::dictate, "dictate"},
    {ActionKind::translate, "translate"},
    {ActionKind::ask, "ask"},
    {ActionKind::polish, "polish"},
};

constexpr std::pair<ModifierHotkey, const char*> kModifierHotkeys[] = {
    {ModifierHotkey::rightCommand, "rightCommand"}, {ModifierHotkey::rightOption, "rightOption"},
    {ModifierHotkey::leftCommand, "leftCommand"},   {ModifierHotkey::leftOption, "leftOption"},
    {ModifierHotkey::rightControl, "rightControl"}, {ModifierHotkey::rightShift, "rightShift"},
    {ModifierHotkey::fnGlobe, "fnGlobe"},
};

constexpr std::pair<HotkeyActivationMode, const char*> kModes[] = {
    {HotkeyActivationMode::holdToTalk, "holdToTalk"},
    {HotkeyActivationMode::tapToToggle, "tapToToggle"},
};

QString tr(const char* text) {
    return QCoreApplication::translate("Halvoro", text);
}

}  // namespace

QString toRaw(ActionKind kind) {
    return RawEnum::toRaw(kActionKinds, kind);
}
std::optional<ActionKind> parseActionKind(QStringView raw) {
    return RawEnum::parse(kActionKinds, raw);
}
QString title(ActionKind kind) {
    switch (kind) {
        case ActionKind::dictate:
            return tr("Dictate");
        case ActionKind::translate:
            return tr("Translate");
        case ActionKind::ask:
            return tr("Ask");
        case ActionKind::polish:
            return tr("Polish");
    }
    return {};
}

QString toRaw(ModifierHotkey key) {
    return RawEnum::toRaw(kModifierHotkeys, key);
}
std::optional<ModifierHotkey> parseModifierHotkey(QStringView raw) {
    return RawEnum::parse(kModifierHotkeys, raw);
}
QString title(ModifierHotkey key) {
    switch (key) {
        case ModifierHotkey::rightCommand:
            return tr("Right \u2318 (Command)");
        case ModifierHotkey::rightOption:
            return tr("Right \u2325 (Option)");
        case ModifierHotkey::leftCommand:
            return tr("Left \u2318 (Command)");
        case ModifierHotkey::leftOption:
            return tr("Left \u2325 (Option)");
        case ModifierHotkey::rightControl:
            return tr("Right \u2303 (Control)");
        case ModifierHotkey::rightShift:
            return tr("Right \u21e7 (Shift)");
        case ModifierHotkey::fnGlobe:
            return tr("Fn / \U0001F310 (Globe)");
    }
    return {};
}

QString shortTitle(ModifierHotkey key) {
    const QString full = title(key);
    const auto cut = full.indexOf(QStringLiteral(" ("));
    return cut < 0 ? full : full.left(cut);
}

QString toRaw(HotkeyActivationMode mode) {
    return RawEnum::toRaw(kModes, mode);
}
std::optional<HotkeyActivationMode> parseHotkeyActivationMode(QStringView raw) {
    return RawEnum::parse(kModes, raw);
}
QString title(HotkeyActivationMode mode) {
    return mode == HotkeyActivationMode::holdToTalk ? tr("Hold to talk") : tr("Tap to toggle");
}

}  // namespace halvoro
