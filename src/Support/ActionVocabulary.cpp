// Raw values and display titles of the action, key and mode enumerations.
#include <QCoreApplication>

#include "Support/ActionKind.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/ModifierHotkey.h"
#include "Support/RawEnum.h"

namespace halvoro {

namespace {

// RawEnum converts both ways through this table, so a raw name already stored or sent parses only
// while it stays as written here.
constexpr std::pair<ActionKind, const char*> kActionKinds[] = {
    {ActionKind::dictate, "dictate"},
    {ActionKind::translate, "translate"},
    {ActionKind::ask, "ask"},
    {ActionKind::polish, "polish"},
};

// Raw names follow the enum's case names, while the titles below use other wording. For example,
// rightCommand is shown as Right Super and fnGlobe as Menu.
constexpr std::pair<ModifierHotkey, const char*> kModifierHotkeys[] = {
    {ModifierHotkey::rightCommand, "rightCommand"}, {ModifierHotkey::rightOption, "rightOption"},
    {ModifierHotkey::leftCommand, "leftCommand"},   {ModifierHotkey::leftOption, "leftOption"},
    {ModifierHotkey::rightControl, "rightControl"}, {ModifierHotkey::rightShift, "rightShift"},
    {ModifierHotkey::fnGlobe, "fnGlobe"},
};

// Raw names for the two activation modes, parsed and written through RawEnum like the other
// tables.
constexpr std::pair<HotkeyActivationMode, const char*> kModes[] = {
    {HotkeyActivationMode::holdToTalk, "holdToTalk"},
    {HotkeyActivationMode::tapToToggle, "tapToToggle"},
};

// The translation context of this file's user texts.
struct Texts {
    // Gives Texts a static tr() in the Halvoro context. That is the same context
    // ActionIndicatorLabel and the collision warnings pass to QCoreApplication::translate, so all
    // these strings share one translation context.
    Q_DECLARE_TR_FUNCTIONS(Halvoro)
};

}  // namespace

QString toRaw(ActionKind kind) {
    return RawEnum::toRaw(kActionKinds, kind);
}
std::optional<ActionKind> parseActionKind(QStringView raw) {
    return RawEnum::parse(kActionKinds, raw);
}
QString title(ActionKind kind) {
    switch (kind) {
        case ActionKind::dictate:
            return Texts::tr("Dictate");
        case ActionKind::translate:
            return Texts::tr("Translate");
        case ActionKind::ask:
            return Texts::tr("Ask");
        case ActionKind::polish:
            return Texts::tr("Polish");
    }
    // Reached only for a value outside the listed cases, which gives an empty title.
    return {};
}

QString toRaw(ModifierHotkey key) {
    return RawEnum::toRaw(kModifierHotkeys, key);
}
std::optional<ModifierHotkey> parseModifierHotkey(QStringView raw) {
    return RawEnum::parse(kModifierHotkeys, raw);
}
QString title(ModifierHotkey key) {
    switch (key) {
        case ModifierHotkey::rightCommand:
            return Texts::tr("Right Super");
        case ModifierHotkey::rightOption:
            return Texts::tr("Right Alt");
        case ModifierHotkey::leftCommand:
            return Texts::tr("Left Super");
        case ModifierHotkey::leftOption:
            return Texts::tr("Left Alt");
        case ModifierHotkey::rightControl:
            return Texts::tr("Right Ctrl");
        case ModifierHotkey::rightShift:
            return Texts::tr("Right Shift");
        case ModifierHotkey::fnGlobe:
            return Texts::tr("Menu");
    }
    return {};
}

QString shortTitle(ModifierHotkey key) {
    // Returns the same text as title for every key.
    return title(key);
}

QString toRaw(HotkeyActivationMode mode) {
    return RawEnum::toRaw(kModes, mode);
}
std::optional<HotkeyActivationMode> parseHotkeyActivationMode(QStringView raw) {
    return RawEnum::parse(kModes, raw);
}
QString title(HotkeyActivationMode mode) {
    // Any mode other than holdToTalk reads as Tap to toggle.
    return mode == HotkeyActivationMode::holdToTalk ? Texts::tr("Hold to talk")
                                                    : Texts::tr("Tap to toggle");
}

}  // namespace halvoro
