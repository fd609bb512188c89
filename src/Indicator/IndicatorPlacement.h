#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace halvoro::IndicatorPlacement {

// Placement of the recording indicator, in the panels' y-up space (origin bottom-left,
// y upward). A frame holds a point when minX <= x < maxX and minY <= y < maxY.

inline constexpr double bottomMargin = 32;
inline constexpr double cursorOffset = 24;

bool frameContains(const QRectF& frame, QPointF point);

// The first frame that holds the point, else the fallback.
QRectF screenFrame(QPointF point, const std::vector<QRectF>& frames, const QRectF& fallback);

// Centred horizontally, `margin` above the frame's bottom.
QPointF bottomCenterOrigin(QSizeF size, const QRectF& frame, double margin);

// Centred on the pointer, `offset` above it, then clamped into the frame: raised to the
// minimum first, lowered to the maximum last, so the top and right edges win when the
// frame is smaller than the panel.
QPointF nearCursorOrigin(QSizeF size, QPointF mouse, const QRectF& frame, double offset);

// `origin` clamped into the frame the same way.
QPointF clampedOrigin(QPointF origin, QSizeF size, const QRectF& frame);

}  // namespace halvoro::IndicatorPlacement
