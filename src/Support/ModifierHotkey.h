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
QString title(ModifierHotkey key);  // localized display text with the key glyph
// The title cut at its first " (": "Right ⌘", "Fn / 🌐"; a title without one, whole.
QString shortTitle(ModifierHotkey key);

}  // namespace halvoro
