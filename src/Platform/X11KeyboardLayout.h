#pragma once

#include <QByteArray>

struct _XDisplay;

namespace halvoro::X11KeyboardLayout {

// Whether the physical right Alt key is AltGr (the third-level shift) on the keyboard's
// current layout, as on most European layouts: then it types characters such as "@".
// Asks the X server, so it waits for a round trip: not for the main thread.
bool rightAltIsAltGr(_XDisplay* display);
// The same on a connection of its own; false when `displayName` (empty: the DISPLAY
// environment) cannot be opened.
bool rightAltIsAltGr(const QByteArray& displayName = {});

}  // namespace halvoro::X11KeyboardLayout
