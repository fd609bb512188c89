#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Rounded rectangles with continuous corners: each corner eases out of the straight edge
// over about 1.53 × the radius instead of meeting a circular arc at a kink of curvature,
// so small and large radii look of one family. The one shape helper of the kit.
namespace halvoro::ContinuousCorners {

QPainterPath path(const QRectF& rect, qreal radius);

// Fills the shape of `rect` with `brush`.
void fill(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush);

// A border of `width` lying entirely inside the shape of `rect` (the outline inset by
// half the width), butt caps and miter joins.
void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                  qreal width = 1.0, Qt::PenStyle style = Qt::SolidLine);

}  // namespace halvoro::ContinuousCorners
