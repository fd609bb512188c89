#include "Support/HalvoroTheme/NinePatch.h"

#include <QPainter>
#include <array>

namespace halvoro::NinePatch {

namespace {

// Identical pixels between the borders of a compact side. The centre one is stretched; its
// neighbours match it, so smooth scaling, which samples them too, stretches it unchanged.
constexpr int kMiddle = 3;

// A stretch of one side of the picture and the pixels of the compact raster it shows.
struct Span {
    int target = 0;
    int length = 0;
    qreal source = 0;
    qreal sourceLength = 0;
};

struct Spans {
    std::array<Span, 3> spans;
    int count = 0;
};

int compactLength(int full, int border) {
    return full > 2 * border + kMiddle ? 2 * border + kMiddle : full;
}

Spans spansOf(int full, int border) {
    if (compactLength(full, border) == full) {
        return {{Span{0, full, 0, static_cast<qreal>(full)}}, 1};
    }
    return {{Span{0, border, 0, static_cast<qreal>(border)},
             Span{border, full - 2 * border, border + 1.0, 1.0},
             Span{full - border, border, static_cast<qreal>(border + kMiddle),
                  static_cast<qreal>(border)}},
            3};
}

}  // namespace

QSize compactSize(QSize full, int border) {
    return {compactLength(full.width(), border), compactLength(full.height(), border)};
}

void draw(QPainter& painter, const QPixmap& compact, int border, QPointF origin, QSize full,
          const QRectF& part) {
    const qreal ratio = compact.devicePixelRatio();
    const Spans columns = spansOf(full.width(), border);
    const Spans rows = spansOf(full.height(), border);
    for (int r = 0; r < rows.count; ++r) {
        const Span& row = rows.spans[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns.count; ++c) {
            const Span& column = columns.spans[static_cast<std::size_t>(c)];
            const QRectF patch(origin.x() + column.target / ratio, origin.y() + row.target / ratio,
                               column.length / ratio, row.length / ratio);
            const QRectF shown = patch.intersected(part);
            if (shown.isEmpty()) {
                continue;
            }
            // The shown part of the patch, in the compact raster's pixels.
            const qreal sx = column.sourceLength / column.length * ratio;
            const qreal sy = row.sourceLength / row.length * ratio;
            const QRectF source(column.source + (shown.left() - patch.left()) * sx,
                                row.source + (shown.top() - patch.top()) * sy, shown.width() * sx,
                                shown.height() * sy);
            painter.drawPixmap(shown, compact, source);
        }
    }
}

}  // namespace halvoro::NinePatch
