#include <gtest/gtest.h>

#include <QStringList>

#include "Support/ActionKind.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/ModifierHotkey.h"

using namespace halvoro;

TEST(ActionVocabulary, RawValuesRoundTripInDeclarationOrder) {
    QStringList actions;
    for (ActionKind k : kAllActionKinds) {
        actions << toRaw(k);
        EXPECT_EQ(parseActionKind(toRaw(k)), k);
    }
    EXPECT_EQ(actions, (QStringList{"dictate", "translate", "ask", "polish"}));

    QStringList keys;
    for (ModifierHotkey k : kAllModifierHotkeys) {
        keys << toRaw(k);
        EXPECT_EQ(parseModifierHotkey(toRaw(k)), k);
    }
    EXPECT_EQ(keys, (QStringList{"rightCommand", "rightOption", "leftCommand", "leftOption",
                                 "rightControl", "rightShift", "fnGlobe"}));

    EXPECT_EQ(parseHotkeyActivationMode(u"holdToTalk"), HotkeyActivationMode::holdToTalk);
    EXPECT_EQ(kDefaultHotkeyActivationMode, HotkeyActivationMode::tapToToggle);
    for (QStringView bad : {u"Dictate", u" ask", u""}) {
        EXPECT_FALSE(parseActionKind(bad).has_value());
    }
    EXPECT_FALSE(parseModifierHotkey(u"RightCommand").has_value());
    EXPECT_FALSE(parseHotkeyActivationMode(u"hold").has_value());
}

TEST(ActionVocabulary, Titles) {
    EXPECT_EQ(title(ActionKind::translate), "Translate");
    EXPECT_EQ(title(ModifierHotkey::rightOption), QString::fromUtf8("Right ⌥ (Option)"));
    EXPECT_EQ(title(ModifierHotkey::fnGlobe), QString::fromUtf8("Fn / 🌐 (Globe)"));
    EXPECT_EQ(title(ModifierHotkey::rightShift), QString::fromUtf8("Right ⇧ (Shift)"));
    EXPECT_EQ(title(HotkeyActivationMode::tapToToggle), "Tap to toggle");
}

TEST(ActionVocabulary, ShortTitlesEndBeforeTheParenthesis) {
    const std::pair<ModifierHotkey, const char*> cases[] = {
        {ModifierHotkey::rightCommand, "Right ⌘"},
        {ModifierHotkey::leftOption, "Left ⌥"},
        {ModifierHotkey::rightControl, "Right ⌃"},
        {ModifierHotkey::fnGlobe, "Fn / 🌐"}};
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(shortTitle(key), QString::fromUtf8(expected));
    }
}
