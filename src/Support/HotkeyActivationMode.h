#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro {

// Whether a shortcut is held for the length of a dictation or tapped to start and stop.
enum class HotkeyActivationMode { holdToTalk, tapToToggle };

inline constexpr std::array<HotkeyActivationMode, 2> kAllHotkeyActivationModes{
    HotkeyActivationMode::holdToTalk, HotkeyActivationMode::tapToToggle};
inline constexpr HotkeyActivationMode kDefaultHotkeyActivationMode =
    HotkeyActivationMode::tapToToggle;

QString toRaw(HotkeyActivationMode mode);
std::optional<HotkeyActivationMode> parseHotkeyActivationMode(QStringView raw);
QString title(HotkeyActivationMode mode);  // localized display text

}  // namespace halvoro
