/*
 * Places the unit points on a real rectangle: x = left + unit.x × width. On a rectangle at x 10
 * that is 100 wide, leading lands at x 10 and trailing at x 110.
 */
#include "Support/HalvoroTheme/ThemeGradient.h"

namespace halvoro {

namespace {
QPointF onRect(const QRectF& rect, QPointF unit) {
    return {rect.left() + unit.x() * rect.width(), rect.top() + unit.y() * rect.height()};
}
}  // namespace

QLinearGradient ThemeGradient::forRect(const QRectF& rect) const {
    QLinearGradient gradient(onRect(rect, startPoint), onRect(rect, endPoint));
    gradient.setColorAt(0.0, first);
    gradient.setColorAt(1.0, second);
    return gradient;
}

}  // namespace halvoro
