#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro {

// The seven keys a shortcut can use; raw values are the case names.
enum class ModifierHotkey {
    rightCommand,
    rightOption,
    leftCommand,
    leftOption,
    rightControl,
    rightShift,
    fnGlobe,
};

inline constexpr std::array<ModifierHotkey, 7> kAllModifierHotkeys{
    ModifierHotkey::rightCommand, ModifierHotkey::rightOption,  ModifierHotkey::leftCommand,
    ModifierHotkey::leftOption,   ModifierHotkey::rightControl, ModifierHotkey::rightShift,
    ModifierHotkey::fnGlobe};

QString toRaw(ModifierHotkey key);
std::optional<ModifierHotkey> parseModifierHotkey(QStringView raw);
// Localized display text, named as the key is on a PC keyboard: "Right Super", "Right Alt",
// "Menu" (which stands in for Fn / Globe).
QString title(ModifierHotkey key);
// The text on a key cap: the same words as the title.
QString shortTitle(ModifierHotkey key);

}  // namespace halvoro
