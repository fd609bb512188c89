#pragma once

#include <QString>
#include <QStringList>

namespace halvoro::TerminalEmulators {

// How a terminal emulator pastes the clipboard (CLIPBOARD selection) by default.
enum class PasteKey {
    ctrlShiftV,  // VTE, Konsole and most modern terminals
    none,        // xterm and the rxvt family: Shift+Insert pastes the primary selection
};

// Application identifiers (desktop-file ids and window class names) of terminals that
// paste with Ctrl+Shift+V. They do not expose their input line as a growing text value,
// so the chain pastes into them and trusts the paste.
const QStringList& ids();
// Terminals with no default key that pastes the clipboard; typing reaches them.
const QStringList& idsWithoutClipboardPaste();

bool isTerminal(const QString& applicationID);
// Ctrl+Shift+V for the terminals of `ids()`, none for the others listed here; not a
// terminal at all gives none too, so ask `isTerminal` first.
PasteKey pasteKey(const QString& applicationID);

}  // namespace halvoro::TerminalEmulators
