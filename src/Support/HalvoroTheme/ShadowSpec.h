#pragma once

#include <QColor>
#include <QPointF>

namespace halvoro {

// A drop shadow: colour (with its opacity), blur radius and offset, in points.
struct ShadowSpec {
    QColor color;
    qreal radius = 0;
    QPointF offset;

    bool operator==(const ShadowSpec&) const = default;
};

}  // namespace halvoro
