#pragma once

#include <QPainterPath>

class QFocusEvent;
class QPainter;

// The kit's focus ring: 2 pixels of the theme's violet on the control's shape, shown only
// after the control took the focus from the keyboard (Tab, Backtab, a shortcut), not
// after a click.
namespace halvoro::FocusRing {

// Whether a focus-in event should show the ring.
bool fromKeyboard(const QFocusEvent* event);

// Strokes the ring inside `shape`.
void paint(QPainter& painter, const QRectF& rect, qreal cornerRadius);

}  // namespace halvoro::FocusRing
