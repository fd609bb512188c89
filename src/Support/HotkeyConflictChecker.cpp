#include "Support/HotkeyConflictChecker.h"

#include <QCoreApplication>

namespace halvoro::HotkeyConflictChecker {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Halvoro", text);
}

}  // namespace

QString fnGlobeReason() {
    return tr(
        "Fn / \U0001F310 is the Menu key here, which opens the context menu in most apps. "
        "Holding it to talk will fight that menu.");
}

std::optional<HotkeyConflict> check(ModifierHotkey key, bool rightOptionIsAltGr) {
    using Severity = HotkeyConflict::Severity;
    const auto caution = [](QString reason) {
        return HotkeyConflict{Severity::caution, std::move(reason), ModifierHotkey::rightOption};
    };
    switch (key) {
        case ModifierHotkey::rightOption:
            if (rightOptionIsAltGr) {
                return HotkeyConflict{
                    Severity::caution,
                    tr("On your keyboard layout right Alt is AltGr, which types characters such "
                       "as @ and \u20ac. Typing one never starts a dictation, but the shortcut "
                       "answers a moment later than other keys."),
                    std::nullopt};
            }
            return std::nullopt;
        case ModifierHotkey::leftOption:
            return std::nullopt;
        case ModifierHotkey::rightCommand:
        case ModifierHotkey::leftCommand:
            return caution(
                tr("While \u2318 is held, any other key you press becomes a \u2318-shortcut. "
                   "Brushing a key mid-sentence could trigger one."));
        case ModifierHotkey::rightControl:
            return caution(
                tr("While \u2303 is held, other keys become Control-shortcuts; some apps and the "
                   "system also bind \u2303-combos."));
        case ModifierHotkey::rightShift:
            return caution(
                tr("\u21e7 is pressed constantly while typing capitals \u2014 in tap-to-toggle it "
                   "can start/stop recording during normal typing."));
        case ModifierHotkey::fnGlobe:
            return HotkeyConflict{Severity::conflict, fnGlobeReason(), ModifierHotkey::rightOption};
    }
    return std::nullopt;
}

}  // namespace halvoro::HotkeyConflictChecker
