#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace halvoro::ScreenCoordinates {

// The panels place themselves in a y-up space: origin at the bottom-left corner of the
// primary screen, x to the right, y upward, in device-independent pixels. Qt's global
// space has its origin at the top-left of the virtual desktop and y downward. These are
// the only conversions between the two; `primary` is the primary screen's geometry in
// Qt's space.

QRectF toYUp(const QRectF& qtRect, const QRectF& primary);

// A pointer pixel covers one unit square; it maps to that square's bottom-left corner, so
// the top row of a screen still lies inside the screen's half-open frame.
QPointF pointerToYUp(QPoint qtPixel, const QRectF& primary);

// Qt's top-left for a window whose frame has `size` and its bottom-left at `yUpOrigin`.
QPointF qtTopLeft(QPointF yUpOrigin, QSizeF size, const QRectF& primary);

// The bottom-left (y-up) of a window whose Qt geometry is `qtRect`.
QPointF yUpOrigin(const QRectF& qtRect, const QRectF& primary);

}  // namespace halvoro::ScreenCoordinates
