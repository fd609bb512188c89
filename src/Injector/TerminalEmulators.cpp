/*
 * Decides by application identifier whether an app is a terminal emulator, and which key pastes
 * the clipboard into it. Two fixed lists are built on first use. The first holds terminals that
 * paste with Ctrl+Shift+V, and the second holds terminals with no default clipboard-paste key.
 * isTerminal checks both lists, while pasteKey checks only the first.
 */
#include "Injector/TerminalEmulators.h"

namespace halvoro::TerminalEmulators {

const QStringList& ids() {
    // As a function-local static, the list is built once on first call, and the returned reference
    // stays valid for the program's life. Matching is exact and case-sensitive, so "konsole" and
    // "org.kde.konsole" each need their own entry.
    static const QStringList list{
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("gnome-terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("org.xfce.terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("terminator"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("tilix"),
        QStringLiteral("kitty"),
        QStringLiteral("Alacritty"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),
        QStringLiteral("io.elementary.terminal"),
        QStringLiteral("guake"),
        QStringLiteral("yakuake"),
        QStringLiteral("org.kde.yakuake"),
    };
    return list;
}

const QStringList& idsWithoutClipboardPaste() {
    static const QStringList list{
        QStringLiteral("xterm"),  QStringLiteral("XTerm"),  QStringLiteral("debian-xterm"),
        QStringLiteral("uxterm"), QStringLiteral("UXTerm"), QStringLiteral("debian-uxterm"),
        QStringLiteral("URxvt"),  QStringLiteral("urxvt"),  QStringLiteral("rxvt-unicode"),
        QStringLiteral("rxvt"),   QStringLiteral("Rxvt"),
    };
    return list;
}

bool isTerminal(const QString& applicationID) {
    return ids().contains(applicationID) || idsWithoutClipboardPaste().contains(applicationID);
}

PasteKey pasteKey(const QString& applicationID) {
    // Only the first list gives ctrlShiftV, so "xterm" and an unknown id both give none; callers
    // tell them apart with isTerminal.
    return ids().contains(applicationID) ? PasteKey::ctrlShiftV : PasteKey::none;
}

}  // namespace halvoro::TerminalEmulators
