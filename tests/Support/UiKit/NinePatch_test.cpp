// Large cards and their shadows are drawn stretched from small rasters; they must look
// exactly as if each were rasterised whole.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {
namespace {

// A transparent image of the given logical size at the given density. The pixel size is
// size*ratio, and the device pixel ratio lets painters draw in logical units; for example, 300x900
// at ratio 2 is 600x1800 pixels.
QImage canvas(QSizeF size, qreal ratio) {
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The first pixel (in device pixels) where the two differ, outside `skip` (device pixels).
std::optional<QPoint> firstDifference(const QImage& a, const QImage& b, const QRect& skip = {}) {
    // Scans row by row in device pixels and compares raw ARGB values exactly. Both images come
    // from canvas() at the same size, and the default empty skip rect contains no point.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!skip.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

struct Case {
    QSizeF shape;
    qreal ratio;
};

const Case kCases[] = {
    {{90, 40}, 1},     // too small to stretch
    {{420, 2600}, 1},  // a tall list card
    {{2600, 120}, 1},  // a wide one
    {{300, 900}, 2},   // stretched on a high-density screen
    {{37, 500}, 2},    // one side kept, the other stretched
};

TEST(NinePatch, ShadowOfALargeShapeMatchesTheWholeBlur) {
    const ShadowSpec spec{QColor(40, 60, 120, 26), 5, QPointF(0, 2)};
    const qreal corner = CardSurface::cornerRadius;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.shape.width() << "x" << c.shape.height() << " @" << c.ratio);
        // Clearing the pixmap cache makes each case rasterise its own pieces instead of reusing
        // ones cached by an earlier case.
        QPixmapCache::clear();
        // Leaves room on every side for the blur's reach plus 3, so no shadow is cut at the canvas
        // edge.
        const qreal room = ShadowPainter::reach(spec) + 3;
        const QRectF shape(QPointF(room, room), c.shape);
        QImage painted = canvas(c.shape + QSizeF(2 * room, 2 * room), c.ratio);
        {
            QPainter painter(&painted);
            ShadowPainter::paint(painter, shape, corner, spec);
        }
        QImage whole = canvas(painted.deviceIndependentSize(), c.ratio);
        {
            // The reference is a single blur of the shape's full size in device pixels, rounded
            // up.
            const QSize pixels(static_cast<int>(std::ceil(c.shape.width() * c.ratio)),
                               static_cast<int>(std::ceil(c.shape.height() * c.ratio)));
            QImage blurred = ShadowPainter::image(pixels, corner, spec, c.ratio);
            blurred.setDevicePixelRatio(c.ratio);
            const qreal out = ShadowPainter::margin(spec, c.ratio) / c.ratio;
            QPainter painter(&whole);
            // The blurred image carries a margin around the shape, converted to logical units
            // above, so it is drawn that far up and left of the offset corner.
            painter.drawImage(shape.topLeft() + spec.offset - QPointF(out, out), blurred);
        }
        // The shape itself covers the middle of its shadow, which is left out.
        const QRect covered = QRectF(shape.topLeft() * c.ratio, shape.size() * c.ratio).toRect();
        const auto difference = firstDifference(painted, whole, covered);
        EXPECT_FALSE(difference.has_value()) << difference->x() << "," << difference->y();
    }
}

TEST(NinePatch, LargeCardMatchesTheWholeShape) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.shape.width() << "x" << c.shape.height() << " @" << c.ratio);
        QPixmapCache::clear();
        // The card sits at (3,5), and the canvas adds 6 and 10 so the far sides have the same 3
        // and 5 of room.
        const QRectF card(QPointF(3, 5), c.shape);
        QImage painted = canvas(c.shape + QSizeF(6, 10), c.ratio);
        {
            QPainter painter(&painted);
            CardSurface::paintCard(painter, card);
        }
        QImage whole = canvas(painted.deviceIndependentSize(), c.ratio);
        {
            QPainter painter(&whole);
            // The reference draws the whole card directly, as an antialiased fill and inside
            // stroke in the current theme's colours. The painted card must match it pixel for
            // pixel.
            painter.setRenderHint(QPainter::Antialiasing);
            ContinuousCorners::fill(painter, card, CardSurface::cornerRadius, HalvoroTheme::card());
            ContinuousCorners::strokeInside(painter, card, CardSurface::cornerRadius,
                                            HalvoroTheme::hairline());
        }
        const auto difference = firstDifference(painted, whole);
        EXPECT_FALSE(difference.has_value()) << difference->x() << "," << difference->y();
    }
}

}  // namespace
}  // namespace halvoro
