/*
 * Tests ModifierKeyTracker, which turns a keymap of key names and a set of held keycodes into a
 * modifier flags word. The keymap here numbers keycodes the way an evdev keymap does. The tests
 * check the name-to-bit table, how presses, repeats and releases change the word, and that
 * replacing the held-key snapshot or the keymap recomputes it.
 */
#include <gtest/gtest.h>

#include "Platform/ModifierFlags.h"
#include "Platform/ModifierKeyTracker.h"

using namespace halvoro;

namespace {

namespace F = ModifierFlags;

// Keycodes as an evdev keymap numbers them; the names decide, not the numbers.
ModifierKeyTracker trackerWithKeymap() {
    std::array<std::string_view, ModifierKeyTracker::kKeycodeCount> names{};
    names[37] = "LCTL";
    names[50] = "LFSH";
    names[62] = "RTSH";
    names[64] = "LALT";
    names[105] = "RCTL";
    names[108] = "RALT";
    names[133] = "LWIN";
    names[134] = "RWIN";
    // COMP is given with an explicit length of 4, as a name taken from a fixed-size field would
    // be.
    names[135] = std::string_view("COMP", 4);
    // AC01 and CAPS are named but are not modifiers, so pressing them leaves the word unchanged.
    names[38] = "AC01";
    names[66] = "CAPS";
    ModifierKeyTracker tracker;
    tracker.setKeyNames(names);
    return tracker;
}

}  // namespace

TEST(ModifierKeyTracker, KeyNamesMapToFlagBits) {
    // Matching is case-sensitive ("rwin" gives 0), and a trailing NUL is ignored, since "RWIN\0"
    // of length 5 still gives Right Command. Names that are not modifiers, including the empty
    // name, give 0, and COMP maps to the Fn bit.
    const std::vector<std::pair<std::string_view, std::uint64_t>> table = {
        {"RWIN", F::kRightCommand},
        {"LWIN", F::kLeftCommand},
        {"RALT", F::kRightOption},
        {"LALT", F::kLeftOption},
        {"RCTL", F::kRightControl},
        {"RTSH", F::kRightShift},
        {"COMP", F::kSecondaryFunction},
        {std::string_view("RWIN\0", 5), F::kRightCommand},
        {"CAPS", 0},
        {"AC01", 0},
        {"", 0},
        {"rwin", 0},
    };
    for (const auto& [name, flag] : table) {
        // The name is streamed into the message so a failure says which entry broke.
        EXPECT_EQ(ModifierKeyTracker::keyFlag(name), flag) << name;
    }
}

TEST(ModifierKeyTracker, PressesAndReleasesChangeTheWord) {
    ModifierKeyTracker tracker = trackerWithKeymap();
    struct Step {
        bool press;
        int keycode;
        bool changed;
        std::uint64_t flags;
    };
    // Each step gives whether the call reports a change and the word after it. A repeat press of
    // 134 and a press of the letter 38 report no change. Releasing 134 while 133 is held keeps
    // Command, and releasing 108 drops Option as well. Keycode 999 has no name here and reports
    // nothing.
    const std::vector<Step> steps = {
        {true, 134, true, F::kRightCommand | F::kCommand},
        {true, 134, false, F::kRightCommand | F::kCommand},  // repeat of a held key
        {true, 133, true, F::kRightCommand | F::kLeftCommand | F::kCommand},
        {false, 134, true, F::kLeftCommand | F::kCommand},
        {true, 38, false, F::kLeftCommand | F::kCommand},  // a letter
        {false, 133, true, 0},
        {true, 108, true, F::kRightOption | F::kOption},
        {true, 62, true, F::kRightOption | F::kOption | F::kRightShift | F::kShift},
        {true, 105, true,
         F::kRightOption | F::kOption | F::kRightShift | F::kShift | F::kRightControl |
             F::kControl},
        {true, 135, true,
         F::kRightOption | F::kOption | F::kRightShift | F::kShift | F::kRightControl |
             F::kControl | F::kSecondaryFunction},
        {false, 108, true,
         F::kRightShift | F::kShift | F::kRightControl | F::kControl | F::kSecondaryFunction},
        {false, 999, false,
         F::kRightShift | F::kShift | F::kRightControl | F::kControl | F::kSecondaryFunction},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keycode);
        const bool changed =
            step.press ? tracker.press(step.keycode) : tracker.release(step.keycode);
        EXPECT_EQ(changed, step.changed);
        EXPECT_EQ(tracker.flags(), step.flags);
    }
}

TEST(ModifierKeyTracker, SnapshotAndKeymapChangesRecomputeHeldKeys) {
    ModifierKeyTracker tracker = trackerWithKeymap();
    std::array<bool, ModifierKeyTracker::kKeycodeCount> down{};
    down[134] = true;
    down[38] = true;
    // setPressedKeys returns true when the word changes. Holding 134 (RWIN) and 38 (a letter)
    // gives Right Command alone, and the same snapshot a second time returns false.
    EXPECT_TRUE(tracker.setPressedKeys(down));
    EXPECT_EQ(tracker.flags(), F::kRightCommand | F::kCommand);
    EXPECT_FALSE(tracker.setPressedKeys(down));

    // A keymap that moves RWIN to another keycode: the held key 134 now means nothing.
    std::array<std::string_view, ModifierKeyTracker::kKeycodeCount> names{};
    names[200] = "RWIN";
    // setKeyNames also reports whether the word changed: held 134 loses its name, so the word
    // falls to 0.
    EXPECT_TRUE(tracker.setKeyNames(names));
    EXPECT_EQ(tracker.flags(), 0u);
    EXPECT_TRUE(tracker.press(200));
    EXPECT_EQ(tracker.flags(), F::kRightCommand | F::kCommand);
}
