#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>

namespace halvoro {

// A two-stop linear gradient in unit coordinates of the filled area: x runs from the
// leading (0) to the trailing (1) edge, y from the top (0) to the bottom (1). Painted
// through forRect(), which places the points on the rectangle being filled.
struct ThemeGradient {
    QColor first;
    QColor second;
    QPointF startPoint;
    QPointF endPoint;

    QLinearGradient forRect(const QRectF& rect) const;
    bool operator==(const ThemeGradient&) const = default;
};

namespace UnitPoint {
inline constexpr QPointF top{0.5, 0.0};
inline constexpr QPointF bottom{0.5, 1.0};
inline constexpr QPointF leading{0.0, 0.5};
inline constexpr QPointF trailing{1.0, 0.5};
inline constexpr QPointF topLeading{0.0, 0.0};
inline constexpr QPointF bottomTrailing{1.0, 1.0};
}  // namespace UnitPoint

}  // namespace halvoro
