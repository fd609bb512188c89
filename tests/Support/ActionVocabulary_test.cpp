/*
 * Checks the string vocabulary shared by actions, modifier hotkeys and activation modes. Each raw
 * value parses back to its enumerator, and the kAll arrays list them in declaration order. Parsing
 * rejects anything not spelled exactly, and the display titles match fixed English text.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Support/ActionKind.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/ModifierHotkey.h"

using namespace halvoro;

TEST(ActionVocabulary, RawValuesRoundTripInDeclarationOrder) {
    QStringList actions;
    // Iterating kAllActionKinds checks the round trip and also records the order, which the list
    // comparison below pins to four raw values.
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
    // Parsing is exact: a capital letter, a leading space or an empty string each yields no value
    // rather than a near match.
    for (QStringView bad : {u"Dictate", u" ask", u""}) {
        EXPECT_FALSE(parseActionKind(bad).has_value());
    }
    EXPECT_FALSE(parseModifierHotkey(u"RightCommand").has_value());
    EXPECT_FALSE(parseHotkeyActivationMode(u"hold").has_value());
}

TEST(ActionVocabulary, Titles) {
    EXPECT_EQ(title(ActionKind::translate), "Translate");
    EXPECT_EQ(title(HotkeyActivationMode::tapToToggle), "Tap to toggle");
}

// Keys are named as a PC keyboard labels them; the key caps show the same words.
TEST(ActionVocabulary, KeyTitlesNameThePcKeys) {
    const std::pair<ModifierHotkey, const char*> cases[] = {
        {ModifierHotkey::rightCommand, "Right Super"},
        {ModifierHotkey::rightOption, "Right Alt"},
        {ModifierHotkey::leftCommand, "Left Super"},
        {ModifierHotkey::leftOption, "Left Alt"},
        {ModifierHotkey::rightControl, "Right Ctrl"},
        {ModifierHotkey::rightShift, "Right Shift"},
        {ModifierHotkey::fnGlobe, "Menu"}};
    // Every key uses the same text for title and shortTitle, so both are compared against one
    // expected string.
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(title(key), QString::fromUtf8(expected));
        EXPECT_EQ(shortTitle(key), QString::fromUtf8(expected));
    }
}
