#pragma once

#include <QString>
#include <QStringList>

namespace halvoro::TerminalEmulators {

// Application identifiers (desktop-file ids and window class names) of common terminal
// emulators. Terminals take their paste shortcut with Shift and do not expose their input
// line as a growing text value, so the chain pastes into them and trusts the paste.
const QStringList& ids();
bool isTerminal(const QString& applicationID);

}  // namespace halvoro::TerminalEmulators
