#pragma once

namespace halvoro {

// One synthesized key transition carrying one Unicode character. No modifier is ever
// part of it: the character is typed as itself whatever the user holds.
struct KeyEvent {
    char32_t character;
    bool keyDown;

    bool operator==(const KeyEvent&) const = default;
};

}  // namespace halvoro
