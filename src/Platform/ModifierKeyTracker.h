#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace halvoro {

// Turns physical key presses and releases, by keycode, into the modifier-flags word
// (ModifierFlags.h). Keys are named by their XKB key name, so the mapping follows
// the physical key whatever the layout puts on it. Not thread-safe; one owner.
class ModifierKeyTracker {
  public:
    static constexpr int kKeycodeCount = 256;

    // The flag bit of one physical key, or 0 for a key the flags word does not track.
    // Super keys are Command, Alt keys (AltGr included) Option, the Menu key Fn/Globe.
    static std::uint64_t keyFlag(std::string_view xkbKeyName);

    // Replaces the keymap. Keys held now keep their down state; the flags word is
    // recomputed. Returns true when it changed.
    bool setKeyNames(const std::array<std::string_view, kKeycodeCount>& names);

    // Each returns true when the flags word changed.
    bool press(int keycode) { return setDown(keycode, true); }
    bool release(int keycode) { return setDown(keycode, false); }
    // Takes the down state of every key at once (a keymap snapshot).
    bool setPressedKeys(const std::array<bool, kKeycodeCount>& down);

    std::uint64_t flags() const { return flags_; }
    // Whether `keycode` is a key the flags word tracks.
    bool isModifier(int keycode) const {
        return keycode >= 0 && keycode < kKeycodeCount && keyFlags_[keycode] != 0;
    }

  private:
    bool setDown(int keycode, bool down);
    bool recompute();

    std::array<std::uint64_t, kKeycodeCount> keyFlags_{};
    std::array<bool, kKeycodeCount> down_{};
    std::vector<int> trackedKeycodes_;  // keycodes with a flag bit
    std::uint64_t flags_ = 0;
};

}  // namespace halvoro
