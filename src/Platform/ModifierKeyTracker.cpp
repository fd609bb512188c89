/*
 * Keeps a per-keycode table of flag bits derived from XKB key names, plus the down state of each
 * keycode, and derives the flags word from both. Every change ends in recompute(). recompute() ORs
 * the bits of the tracked keys that are down, adds each pair's either-side bit, and reports
 * whether the word changed. Only keycodes with a nonzero bit are visited, so presses of ordinary
 * keys are recorded in down_ but never change the word.
 */
#include "Platform/ModifierKeyTracker.h"

#include "Platform/ModifierFlags.h"

namespace halvoro {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint64_t flag;
};

// The Menu key stands in for Fn/Globe: most keyboards send nothing for Fn.
constexpr std::array<NamedKey, 10> kNamedKeys{{
    {"LCTL", ModifierFlags::kLeftControl},
    {"LFSH", ModifierFlags::kLeftShift},
    {"RTSH", ModifierFlags::kRightShift},
    {"LWIN", ModifierFlags::kLeftCommand},
    {"RWIN", ModifierFlags::kRightCommand},
    {"LALT", ModifierFlags::kLeftOption},
    {"RALT", ModifierFlags::kRightOption},
    {"RCTL", ModifierFlags::kRightControl},
    {"COMP", ModifierFlags::kSecondaryFunction},
    {"MENU", ModifierFlags::kSecondaryFunction},
}};

// keys masks both sides of one pair; either is the high bit set while any of them is down.
struct PairBit {
    std::uint64_t keys;
    std::uint64_t either;
};

constexpr std::array<PairBit, 4> kPairBits{{
    {ModifierFlags::kLeftShift | ModifierFlags::kRightShift, ModifierFlags::kShift},
    {ModifierFlags::kLeftControl | ModifierFlags::kRightControl, ModifierFlags::kControl},
    {ModifierFlags::kLeftOption | ModifierFlags::kRightOption, ModifierFlags::kOption},
    {ModifierFlags::kLeftCommand | ModifierFlags::kRightCommand, ModifierFlags::kCommand},
}};

// Bounds check for the 256-entry tables, so setDown ignores negative or larger keycodes.
bool isKeycode(int keycode) {
    return keycode >= 0 && keycode < ModifierKeyTracker::kKeycodeCount;
}

}  // namespace

std::uint64_t ModifierKeyTracker::keyFlag(std::string_view xkbKeyName) {
    // XKB names are up to four characters, NUL-padded.
    if (const auto end = xkbKeyName.find('\0'); end != std::string_view::npos) {
        // For example, a padded "LFSH\0" is cut to "LFSH"; a name with no NUL is used whole.
        xkbKeyName = xkbKeyName.substr(0, end);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == xkbKeyName) {
            return key.flag;
        }
    }
    // Unknown names, empty ones included, give 0 and leave the key untracked.
    return 0;
}

bool ModifierKeyTracker::setKeyNames(const std::array<std::string_view, kKeycodeCount>& names) {
    // Rebuilt from scratch so that keys dropped from the new keymap stop contributing; down_ is
    // left as it was.
    trackedKeycodes_.clear();
    for (int keycode = 0; keycode < kKeycodeCount; ++keycode) {
        keyFlags_[keycode] = keyFlag(names[keycode]);
        if (keyFlags_[keycode] != 0) {
            trackedKeycodes_.push_back(keycode);
        }
    }
    return recompute();
}

bool ModifierKeyTracker::setPressedKeys(const std::array<bool, kKeycodeCount>& down) {
    down_ = down;
    return recompute();
}

bool ModifierKeyTracker::setDown(int keycode, bool down) {
    // Unchanged state, such as a repeated press or the release of a key that is not down, reports
    // no change.
    if (!isKeycode(keycode) || down_[keycode] == down) {
        return false;
    }
    down_[keycode] = down;
    // A non-modifier key's state is stored but cannot alter the word, so recompute is skipped and
    // false is returned.
    return keyFlags_[keycode] != 0 && recompute();
}

bool ModifierKeyTracker::recompute() {
    std::uint64_t flags = 0;
    for (int keycode : trackedKeycodes_) {
        if (down_[keycode]) {
            flags |= keyFlags_[keycode];
        }
    }
    for (const PairBit& pair : kPairBits) {
        // For example, right Shift alone gives 0x04; the Shift pair then adds 0x20000, for
        // 0x20004.
        if ((flags & pair.keys) != 0) {
            flags |= pair.either;
        }
    }
    // True only on a real difference, so a keymap replacement that yields the same word reports no
    // change.
    const bool changed = flags != flags_;
    flags_ = flags;
    return changed;
}

}  // namespace halvoro
