#pragma once

#include <QString>
#include <optional>

#include "Support/HotkeyConflict.h"
#include "Support/ModifierHotkey.h"

namespace halvoro::HotkeyConflictChecker {

// The known drawback of a key, if any; every result suggests Right Option instead.
std::optional<HotkeyConflict> check(ModifierHotkey key);

// Why Fn / Globe is a poor shortcut; also the shortcuts settings' warning for it.
QString fnGlobeReason();

}  // namespace halvoro::HotkeyConflictChecker
