#pragma once

#include <QPainterPath>

class QFocusEvent;
class QPainter;

// The kit's focus ring: 2 pixels of the theme's violet on the control's shape with a
// white line of 1.5 just inside it, so it shows on violet fills as well as on white ones,
// in either theme. Controls show it only after they took the focus from the keyboard (Tab,
// Backtab, a shortcut), not after a click; list rows show it on the current row.
namespace halvoro::FocusRing {

inline constexpr qreal kWidth = 2.0;
inline constexpr qreal kInnerWidth = 1.5;

// Whether a focus-in event should show the ring.
bool fromKeyboard(const QFocusEvent* event);

// Strokes the ring inside the rounded rectangle `rect`.
void paint(QPainter& painter, const QRectF& rect, qreal cornerRadius);

}  // namespace halvoro::FocusRing
