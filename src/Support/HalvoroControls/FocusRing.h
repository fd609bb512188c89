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
// The room a label without a fill (a link) keeps around its text, so that the ring, drawn
// alone there, stays off the glyphs.
inline constexpr qreal kRoom = kWidth + 2;

// Whether a focus-in event should show the ring.
bool fromKeyboard(const QFocusEvent* event);

// Strokes the ring inside the rounded rectangle `rect`. `onFill`: the control has a fill
// of its own under the ring, which the white inner line keeps apart from it.
void paint(QPainter& painter, const QRectF& rect, qreal cornerRadius, bool onFill = true);

}  // namespace halvoro::FocusRing
