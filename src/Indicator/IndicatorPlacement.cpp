/*
 * Free functions doing the indicator's placement arithmetic on plain rectangles; they read no
 * screen state.
 */
#include "Indicator/IndicatorPlacement.h"

#include <algorithm>

namespace halvoro::IndicatorPlacement {

bool frameContains(const QRectF& frame, QPointF point) {
    // Half-open: a point exactly at maxX or maxY belongs to the next frame, not this one.
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width() &&
           point.y() >= frame.top() && point.y() < frame.top() + frame.height();
}

QRectF screenFrame(QPointF point, const std::vector<QRectF>& frames, const QRectF& fallback) {
    const auto found = std::find_if(frames.begin(), frames.end(), [&](const QRectF& frame) {
        return frameContains(frame, point);
    });
    return found != frames.end() ? *found : fallback;
}

QPointF bottomCenterOrigin(QSizeF size, const QRectF& frame, double margin) {
    // No clamping here: a panel wider than the frame reaches past both sides.
    return {frame.center().x() - size.width() * 0.5, frame.top() + margin};
}

QPointF nearCursorOrigin(QSizeF size, QPointF mouse, const QRectF& frame, double offset) {
    return clampedOrigin({mouse.x() - size.width() * 0.5, mouse.y() + offset}, size, frame);
}

QPointF clampedOrigin(QPointF origin, QSizeF size, const QRectF& frame) {
    double x = origin.x();
    double y = origin.y();
    x = std::max(x, frame.left());
    y = std::max(y, frame.top());
    // Example: frame x from 0 to 100, width 150, origin x −10. It is raised to 0, then lowered to
    // −50, so the right edges line up.
    x = std::min(x, frame.left() + frame.width() - size.width());
    y = std::min(y, frame.top() + frame.height() - size.height());
    return {x, y};
}

}  // namespace halvoro::IndicatorPlacement
