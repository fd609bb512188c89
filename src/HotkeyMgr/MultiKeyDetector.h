#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "HotkeyMgr/HotkeyEvent.h"
#include "HotkeyMgr/ModifierKeyDetector.h"
#include "Support/ActionKind.h"

namespace halvoro {

// One detector per enabled binding, in binding order. Keys are independent: one
// flags change reports every bound key it moved, one event per action.
struct MultiKeyDetector {
    using Key = std::pair<ActionKind, std::uint64_t>;  // action, flag mask
    using Event = std::pair<ActionKind, HotkeyEvent>;

    std::vector<std::pair<ActionKind, ModifierKeyDetector>> detectors;

    MultiKeyDetector() = default;
    explicit MultiKeyDetector(const std::vector<Key>& keys);

    // Every event of one call shares `timestamp`.
    std::vector<Event> process(std::uint64_t flags, double timestamp);
};

}  // namespace halvoro
