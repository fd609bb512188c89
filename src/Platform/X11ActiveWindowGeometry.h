#pragma once

#include <QRect>
#include <optional>

namespace halvoro {

// The frame of the window the window manager announces as active (_NET_ACTIVE_WINDOW), in
// Qt's global coordinates; none off X11, without a window manager or without an active
// window. Uses the application's own X connection (one round trip per property).
std::optional<QRect> activeWindowGeometry();

}  // namespace halvoro
