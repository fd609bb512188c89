/*
 * Maps each shortcut key to its known drawback, if any, as a HotkeyConflict that holds a severity,
 * a translated reason and a suggested replacement key. check is the entry point. fnGlobeReason
 * supplies the one reason text that is also shown elsewhere. Texts exists only to lend tr() its
 * Halvoro translation context, so every reason is looked up under that context.
 */
#include "Support/HotkeyConflictChecker.h"

#include <QCoreApplication>

namespace halvoro::HotkeyConflictChecker {

namespace {

// The translation context of this file's user texts.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Halvoro)
};

}  // namespace

QString fnGlobeReason() {
    return Texts::tr(
        "The Menu key opens the context menu in most apps. Holding it to talk will fight "
        "that menu.");
}

std::optional<HotkeyConflict> check(ModifierHotkey key, bool rightOptionIsAltGr) {
    using Severity = HotkeyConflict::Severity;
    // Every key that gets a caution through this helper is pointed at Right Option as the better
    // choice.
    const auto caution = [](QString reason) {
        return HotkeyConflict{Severity::caution, std::move(reason), ModifierHotkey::rightOption};
    };
    switch (key) {
        case ModifierHotkey::rightOption:
            // With AltGr there is no better key to suggest, so the caution carries no alternative.
            // Without AltGr, Right Option has no drawback.
            if (rightOptionIsAltGr) {
                return HotkeyConflict{
                    Severity::caution,
                    Texts::tr(
                        "On your keyboard layout Right Alt is AltGr, which types characters such "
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
                Texts::tr("While Super is held, any other key you press becomes a Super shortcut. "
                          "Brushing a key mid-sentence could trigger one."));
        case ModifierHotkey::rightControl:
            return caution(
                Texts::tr("While Ctrl is held, other keys become Ctrl shortcuts; some apps and the "
                          "desktop also bind Ctrl combinations."));
        case ModifierHotkey::rightShift:
            return caution(Texts::tr(
                "Shift is pressed constantly while typing capitals \u2014 in tap-to-toggle it "
                "can start/stop recording during normal typing."));
        // This is the only case ranked as a conflict rather than a caution.
        case ModifierHotkey::fnGlobe:
            return HotkeyConflict{Severity::conflict, fnGlobeReason(), ModifierHotkey::rightOption};
    }
    // Reached only when key holds a value that none of the cases names.
    return std::nullopt;
}

}  // namespace halvoro::HotkeyConflictChecker
