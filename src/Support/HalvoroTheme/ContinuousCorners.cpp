#include "Support/HalvoroTheme/ContinuousCorners.h"

#include <QPainter>
#include <algorithm>

namespace halvoro::ContinuousCorners {

namespace {
// The corner starts this many radii from the corner point ...
constexpr qreal kReach = 1.528665;
// ... and its control points sit this many radii from it, chosen so that the curve passes
// through the midpoint of the circular arc of the same radius.
constexpr qreal kControl = 0.271;
// Where the side is too short for the eased corner (a capsule), the corner tends to the
// circular arc, whose control points sit this many radii from the corner.
constexpr qreal kCircularControl = 1.0 - 0.552285;
}  // namespace

QPainterPath path(const QRectF& rect, qreal radius) {
    QPainterPath shape;
    if (rect.isEmpty()) {
        return shape;
    }
    const qreal limit = std::min(rect.width(), rect.height()) / 2.0;
    const qreal r = std::clamp(radius, 0.0, limit);
    if (r <= 0) {
        shape.addRect(rect);
        return shape;
    }
    // As much easing as the sides leave room for: full for a card, none for a capsule.
    const qreal k = std::clamp(limit / r, 1.0, kReach);
    const qreal eased = (k - 1.0) / (kReach - 1.0);
    const qreal reach = r * k;
    const qreal control = r * (kCircularControl + (kControl - kCircularControl) * eased);
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal rt = rect.right();
    const qreal b = rect.bottom();
    shape.moveTo(l + reach, t);
    shape.lineTo(rt - reach, t);
    shape.cubicTo(rt - control, t, rt, t + control, rt, t + reach);
    shape.lineTo(rt, b - reach);
    shape.cubicTo(rt, b - control, rt - control, b, rt - reach, b);
    shape.lineTo(l + reach, b);
    shape.cubicTo(l + control, b, l, b - control, l, b - reach);
    shape.lineTo(l, t + reach);
    shape.cubicTo(l, t + control, l + control, t, l + reach, t);
    shape.closeSubpath();
    return shape;
}

void fill(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush) {
    painter.fillPath(path(rect, radius), brush);
}

void strokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                  qreal width, Qt::PenStyle style) {
    const qreal half = width / 2.0;
    QPen pen(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (style == Qt::CustomDashLine) {
        pen.setDashPattern({3.0 / width, 3.0 / width});
    }
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
    painter.restore();
}

}  // namespace halvoro::ContinuousCorners
