/*
 * Tests the pure detection layer. MultiKeyDetector turns a sequence of flags words into down and
 * up events for bound keys, and ModifierKeyDetector tracks a single mask. HotkeyManager's static
 * helpers map keys to masks and bindings to detector keys. The scenarios are table driven: each
 * step feeds one flags word at a time that advances by one second, and compares the events, joined
 * as text, with the expected string.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "HotkeyMgr/HotkeyManager.h"
#include "HotkeyMgr/MultiKeyDetector.h"
#include "Platform/ModifierFlags.h"

using namespace halvoro;

namespace {

namespace F = ModifierFlags;

constexpr auto kDictate = ActionKind::dictate;
constexpr auto kTranslate = ActionKind::translate;
constexpr auto kAsk = ActionKind::ask;

// Any kind other than hotkeyDown is written as up; the expected strings use only down and up.
QString describe(const std::vector<MultiKeyDetector::Event>& events) {
    QStringList parts;
    for (const auto& [action, event] : events) {
        parts << toRaw(action) + (event.kind == HotkeyEvent::Kind::hotkeyDown ? " down" : " up");
    }
    return parts.join(", ");
}

struct Step {
    std::uint64_t flags;
    const char* events;  // expected, as "action down, action up"
};

struct Scenario {
    const char* name;
    std::vector<MultiKeyDetector::Key> keys;
    std::vector<Step> steps;
};

}  // namespace

TEST(MultiKeyDetector, Scenarios) {
    const std::uint64_t rightCmd = F::kRightCommand | F::kCommand;
    const std::uint64_t leftCmd = F::kLeftCommand | F::kCommand;
    const std::uint64_t rightOpt = F::kRightOption | F::kOption;
    // A binding watches only its own side bit: leftCmd shares the generic Command bit with
    // rightCmd but never fires dictate. Events from one change follow binding order, and a key
    // bound twice fires each action. In the silent scenario, dictate fires only when the Right
    // Command bit goes from clear to set; other bits moving while it stays set report nothing.
    const std::vector<Scenario> scenarios = {
        {"left key does not move a right-key binding",
         {{kDictate, F::kRightCommand}},
         {{leftCmd, ""},
          {0, ""},
          {leftCmd, ""},
          {leftCmd | rightCmd, "dictate down"},
          {leftCmd, "dictate up"}}},
        {"keys are independent while held",
         {{kDictate, F::kRightCommand}, {kTranslate, F::kRightOption}},
         {{rightCmd, "dictate down"},
          {rightCmd | rightOpt, "translate down"},
          {rightOpt, "dictate up"},
          {0, "translate up"}}},
        {"one change moving two keys reports both in binding order",
         {{kTranslate, F::kRightOption}, {kDictate, F::kRightCommand}},
         {{rightCmd | rightOpt, "translate down, dictate down"}, {0, "translate up, dictate up"}}},
        {"a key bound to two actions reports each",
         {{kAsk, F::kRightShift}, {kDictate, F::kRightShift}},
         {{F::kRightShift | F::kShift, "ask down, dictate down"}, {0, "ask up, dictate up"}}},
        {"changes of other bits are silent",
         {{kDictate, F::kRightCommand}},
         {{0x10000, ""},
          {F::kLeftShift | F::kShift, ""},
          {rightCmd | 0x10000, "dictate down"},
          {rightCmd, ""},
          {rightCmd | F::kLeftControl, ""}}},
        {"repeated flags with the key down report once",
         {{kDictate, F::kSecondaryFunction}},
         {{F::kSecondaryFunction, "dictate down"},
          {F::kSecondaryFunction, ""},
          {0, "dictate up"},
          {0, ""}}},
        {"no keys", {}, {{~std::uint64_t{0}, ""}, {0, ""}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        MultiKeyDetector detector(scenario.keys);
        // Every event must carry exactly the time passed with its flags word.
        double t = 100.0;
        for (const Step& step : scenario.steps) {
            const auto events = detector.process(step.flags, t);
            EXPECT_EQ(describe(events), QString(step.events)) << "flags " << step.flags;
            for (const auto& [action, event] : events) {
                EXPECT_EQ(event.timestamp, t);
            }
            t += 1.0;
        }
    }
}

TEST(ModifierKeyDetector, SingleKeyTransitions) {
    using T = ModifierKeyDetector::Transition;
    // Reports pressed only when its bit goes from clear to set, released on the reverse, and none
    // otherwise, even when another bit is added. isDown follows the bit after every step.
    ModifierKeyDetector detector(F::kRightShift);
    const std::vector<std::pair<std::uint64_t, T>> steps = {
        {F::kLeftShift, T::none},
        {F::kRightShift, T::pressed},
        {F::kRightShift | 1, T::none},
        {0, T::released},
        {0, T::none},
        {F::kRightShift, T::pressed},
    };
    for (const auto& [flags, transition] : steps) {
        EXPECT_EQ(detector.process(flags), transition) << flags;
        EXPECT_EQ(detector.isDown, (flags & F::kRightShift) != 0);
    }
}

// Each key maps to one fixed mask; the same values reappear below as the detector keys built from
// bindings.
TEST(HotkeyManagerKeys, FlagMaskPerKey) {
    const std::vector<std::pair<ModifierHotkey, std::uint64_t>> table = {
        {ModifierHotkey::rightCommand, 0x10},   {ModifierHotkey::rightOption, 0x40},
        {ModifierHotkey::leftCommand, 0x08},    {ModifierHotkey::leftOption, 0x20},
        {ModifierHotkey::rightControl, 0x2000}, {ModifierHotkey::rightShift, 0x04},
        {ModifierHotkey::fnGlobe, 0x800000},
    };
    for (const auto& [key, mask] : table) {
        EXPECT_EQ(HotkeyManager::flagMask(key), mask) << toRaw(key).toStdString();
    }
}

// Disabled bindings are dropped (b), the fifth field does not filter (a is kept with false), and
// two bindings on one key stay in binding order (ask, then dictate, on fnGlobe). An empty list
// gives no keys.
TEST(HotkeyManagerKeys, DetectorKeysKeepEnabledBindingsInOrder) {
    const std::vector<ActionBinding> bindings = {
        {"a", ActionKind::polish, ModifierHotkey::rightControl, true, false},
        {"b", ActionKind::dictate, ModifierHotkey::rightCommand, false, true},
        {"c", ActionKind::ask, ModifierHotkey::fnGlobe, true, true},
        {"d", ActionKind::dictate, ModifierHotkey::fnGlobe, true, true},
    };
    const std::vector<MultiKeyDetector::Key> expected = {
        {ActionKind::polish, 0x2000}, {ActionKind::ask, 0x800000}, {ActionKind::dictate, 0x800000}};
    EXPECT_EQ(HotkeyManager::detectorKeys(bindings), expected);
    EXPECT_TRUE(HotkeyManager::detectorKeys({}).empty());
}
