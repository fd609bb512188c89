#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace halvoro {

// Where a new top-level window opens: its client area no larger than what the screen's
// available area leaves inside the window manager's frame, and the frame centred there.
struct WindowPlacement {
    QRect client;   // the client area, in global coordinates
    QSize minimum;  // the wanted minimum, lowered to what the screen holds

    // `frame` is the decoration around the client area (left, top, right, bottom).
    static WindowPlacement fit(QSize wanted, QSize minimum, const QRect& available,
                               const QMargins& frame);

    // The decoration the window manager draws around `window` (before it was ever shown,
    // around another visible window of ours), never less than a common title bar and border.
    static QMargins frameOf(const QWidget& window);
};

}  // namespace halvoro
