#pragma once

#include <QString>
#include <optional>

#include "Support/HotkeyConflict.h"
#include "Support/ModifierHotkey.h"

namespace halvoro::HotkeyConflictChecker {

// The known drawback of a key, if any; every result for another key suggests Right Option
// instead. `rightOptionIsAltGr`: right Alt is AltGr on the current layout (it types
// characters), which makes Right Option a caution with no alternative suggested.
std::optional<HotkeyConflict> check(ModifierHotkey key, bool rightOptionIsAltGr = false);

// Why Fn / Globe is a poor shortcut; also the shortcuts settings' warning for it.
QString fnGlobeReason();

}  // namespace halvoro::HotkeyConflictChecker
