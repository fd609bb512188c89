#pragma once

#include <cstdint>

namespace halvoro {

// Down/up tracking of one key, identified by its bit in the modifier-flags word.
struct ModifierKeyDetector {
    enum class Transition { pressed, released, none };

    std::uint64_t mask = 0;
    bool isDown = false;

    explicit ModifierKeyDetector(std::uint64_t keyMask) : mask(keyMask) {}

    Transition process(std::uint64_t flags) {
        const bool down = (flags & mask) != 0;
        if (down == isDown) {
            return Transition::none;
        }
        isDown = down;
        return down ? Transition::pressed : Transition::released;
    }

    friend bool operator==(const ModifierKeyDetector&, const ModifierKeyDetector&) = default;
};

}  // namespace halvoro
