/*
 * Renders and paints soft shadows of continuous-corner shapes. image fills the shape in black with
 * a transparent margin, blurs its alpha with three horizontal and vertical box passes, and tints
 * the result with the spec colour. paint rasterises only a compact shape whose shadow, stretched
 * by NinePatch, matches the full one. It caches that raster in QPixmapCache under its size,
 * corner, blur, ratio and colour, and draws only the ring the shape does not cover. reach and
 * margin give the room the blur spreads into.
 */
#include "Support/HalvoroTheme/ShadowPainter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/NinePatch.h"

namespace halvoro::ShadowPainter {

namespace {

// One pass of a box blur of the alpha channel along rows (or columns when `vertical`).
void boxBlur(std::vector<float>& alpha, int width, int height, int box, bool vertical) {
    // Guards against a non-positive box, which would leave the window empty.
    if (box <= 0) {
        return;
    }
    const int lines = vertical ? width : height;
    const int length = vertical ? height : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    // A running sum over 2·box+1 samples. Samples beyond the line count as zero, so edges fade
    // toward transparent instead of repeating the border value.
    const float scale = 1.0F / static_cast<float>(2 * box + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            const int x = vertical ? l : i;
            const int y = vertical ? i : l;
            return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
        };
        float sum = 0;
        // Primes the sum with the window centred on index 0.
        for (int i = -box; i <= box; ++i) {
            sum += (i >= 0 && i < length) ? at(i) : 0.0F;
        }
        // Results go to `line` first, so the sliding sum keeps reading unblurred values until the
        // whole line is done.
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum * scale;
            const int out = i - box;
            const int in = i + box + 1;
            sum -= (out >= 0 && out < length) ? at(out) : 0.0F;
            sum += (in >= 0 && in < length) ? at(in) : 0.0F;
        }
        for (int i = 0; i < length; ++i) {
            at(i) = line[static_cast<std::size_t>(i)];
        }
    }
}

// The half-width of each of the three box passes that approximate a Gaussian of
// sigma = radius / 2.
int boxFor(qreal blur, qreal ratio) {
    const qreal sigma = blur * ratio / 2.0;
    // The half-width of three box passes whose combined variance approximates sigma squared.
    // Example: blur 8 at ratio 2 gives sigma 8, √257 / 2 ≈ 8.02, so box 8 and windows of 17
    // pixels.
    return static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0));
}

// Device pixels along each edge of a shadow that differ from row to row or column to
// column: the margin, the corner (a continuous corner eases in over about 1.53 radii) and
// the blur's spread. Beyond them every row, and every column, is alike.
int borderFor(int margin, qreal corner, const ShadowSpec& spec, qreal ratio) {
    // Example: margin 26, corner 12, blur 8 at ratio 2 gives 26 + 48 + 24 + 2 = 100 device pixels
    // per edge.
    return margin + static_cast<int>(std::ceil(2.0 * corner * ratio)) +
           3 * boxFor(spec.radius, ratio) + 2;
}

}  // namespace

qreal reach(const ShadowSpec& spec) {
    // In logical pixels: blur 8 gives ceil(12) + 1 = 13.
    return std::ceil(spec.radius * 1.5) + 1;
}

int margin(const ShadowSpec& spec, qreal ratio) {
    // Rounded up to whole device pixels: reach 13 gives 26 at ratio 2 and 20 at ratio 1.5.
    return static_cast<int>(std::ceil(reach(spec) * ratio));
}

QImage image(QSize shape, qreal cornerRadius, const ShadowSpec& spec, qreal ratio) {
    // The image is the shape plus this margin on every side, so the blur has transparent room to
    // spread into.
    const int room = margin(spec, ratio);
    const QSize size(shape.width() + 2 * room, shape.height() + 2 * room);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The corner is scaled to device pixels because the image is in device pixels.
        ContinuousCorners::fill(painter, QRectF(room, room, shape.width(), shape.height()),
                                cornerRadius * ratio, Qt::black);
    }
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width()) +
               static_cast<std::size_t>(x);
    };
    // Floats hold the alpha across all six passes, so rounding happens only once at the end.
    std::vector<float> alpha(static_cast<std::size_t>(size.width()) *
                             static_cast<std::size_t>(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            alpha[at(x, y)] = static_cast<float>(qAlpha(row[x]));
        }
    }
    const int box = boxFor(spec.radius, ratio);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, size.width(), size.height(), box, false);
        boxBlur(alpha, size.width(), size.height(), box, true);
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Black makes (0, 0, 0, a) a valid premultiplied pixel for any alpha.
            row[x] =
                qRgba(0, 0, 0, std::clamp(static_cast<int>(std::lround(alpha[at(x, y)])), 0, 255));
        }
    }
    QPainter tint(&image);
    // SourceIn paints the spec colour only where the blurred alpha is, scaled by it, so the
    // colour's own alpha further lightens the shadow.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), spec.color);
    return image;
}

void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, const ShadowSpec& spec) {
    // An empty shape or a fully transparent colour draws nothing, and builds or caches no raster.
    if (shape.isEmpty() || spec.color.alpha() == 0) {
        return;
    }
    // Without a paint device, a ratio of 1 is assumed.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(shape.width() * ratio)),
                       static_cast<int>(std::ceil(shape.height() * ratio)));
    const int room = margin(spec, ratio);
    const QSize full(pixels.width() + 2 * room, pixels.height() + 2 * room);
    // A large shape's shadow is drawn from that of a small one with the same corners.
    const int border = borderFor(room, cornerRadius, spec, ratio);
    const QSize compact = NinePatch::compactSize(full, border);
    // Example: a full width of 1052 with border 100 and margin 26 gives a compact width of 203 and
    // a compact shape 151 wide.
    const QSize compactShape(compact.width() - 2 * room, compact.height() - 2 * room);
    // Keyed on the compact shape, so all shapes long enough to be stretched share one raster. The
    // offset is left out because it only moves where the raster is drawn. The colour goes in as
    // eight hex digits, alpha included.
    const QString key = QStringLiteral("halvoro.shadow:%1x%2:%3:%4:%5:%6")
                            .arg(compactShape.width())
                            .arg(compactShape.height())
                            .arg(cornerRadius)
                            .arg(spec.radius)
                            .arg(ratio)
                            .arg(spec.color.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap shadow;
    if (!QPixmapCache::find(key, &shadow)) {
        shadow = QPixmap::fromImage(image(compactShape, cornerRadius, spec, ratio));
        shadow.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, shadow);
    }
    const qreal out = room / ratio;
    // Top-left of the whole shadow: the shape's corner moved by the offset and back by the margin.
    const QPointF origin = shape.topLeft() + spec.offset - QPointF(out, out);
    const QRectF all(origin, QSizeF(full) / ratio);
    // The shape covers the middle of its own shadow: draw only the ring around it, in
    // whole pixels so that the bands meet without a seam.
    const qreal inset = std::ceil(std::max(cornerRadius * 1.6, 1.0));
    const QRectF hidden = shape.adjusted(inset, inset, -inset, -inset);
    // A shape too small to leave a hole gets the whole shadow drawn.
    if (hidden.isEmpty()) {
        NinePatch::draw(painter, shadow, border, origin, full, all);
        return;
    }
    // Top and bottom bands span the full width, and the side bands fill only between them, so no
    // pixel is drawn twice and the translucent shadow is never doubled.
    const QRectF bands[] = {
        QRectF(all.left(), all.top(), all.width(), hidden.top() - all.top()),
        QRectF(all.left(), hidden.bottom(), all.width(), all.bottom() - hidden.bottom()),
        QRectF(all.left(), hidden.top(), hidden.left() - all.left(), hidden.height()),
        QRectF(hidden.right(), hidden.top(), all.right() - hidden.right(), hidden.height()),
    };
    for (const QRectF& band : bands) {
        if (!band.isEmpty()) {
            NinePatch::draw(painter, shadow, border, origin, full, band);
        }
    }
}

}  // namespace halvoro::ShadowPainter
