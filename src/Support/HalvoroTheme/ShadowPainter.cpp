#include "Support/HalvoroTheme/ShadowPainter.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Support/HalvoroTheme/ContinuousCorners.h"

namespace halvoro::ShadowPainter {

namespace {

// One pass of a box blur of the alpha channel along rows (or columns when `vertical`).
void boxBlur(std::vector<float>& alpha, int width, int height, int box, bool vertical) {
    if (box <= 0) {
        return;
    }
    const int lines = vertical ? width : height;
    const int length = vertical ? height : width;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float scale = 1.0F / static_cast<float>(2 * box + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            const int x = vertical ? l : i;
            const int y = vertical ? i : l;
            return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
        };
        float sum = 0;
        for (int i = -box; i <= box; ++i) {
            sum += (i >= 0 && i < length) ? at(i) : 0.0F;
        }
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

// The blurred alpha mask of the shape, `margin` pixels of room on every side.
QImage blurredMask(QSize shape, qreal corner, qreal blur, int margin, qreal ratio) {
    const QSize size(shape.width() + 2 * margin, shape.height() + 2 * margin);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ContinuousCorners::fill(painter, QRectF(margin, margin, shape.width(), shape.height()),
                                corner * ratio, Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(size.width()) *
                             static_cast<std::size_t>(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width()) +
                  static_cast<std::size_t>(x)] = static_cast<float>(qAlpha(row[x]));
        }
    }
    // Three box passes approximate a Gaussian of sigma = radius / 2.
    const qreal sigma = blur * ratio / 2.0;
    const int box = static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, size.width(), size.height(), box, false);
        boxBlur(alpha, size.width(), size.height(), box, true);
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int a = std::clamp(
                static_cast<int>(std::lround(
                    alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width()) +
                          static_cast<std::size_t>(x)])),
                0, 255);
            row[x] = qRgba(0, 0, 0, a);
        }
    }
    return image;
}

// One axis of a stretched shadow: the pieces of the image (in pixels) and where they go
// (in pixels from the shadow's origin). The middle piece is one row (or column) wide.
struct Slices {
    int source[4];
    int target[4];
};

Slices slices(int full, int blurred, int margin, int uniform) {
    if (full == blurred) {
        const int end = full + 2 * margin;
        return {{0, end, end, end}, {0, end, end, end}};
    }
    const int head = margin + uniform;
    return {
        {0, head, head + 1, blurred + 2 * margin},
        {0, head, full + 2 * margin - (blurred + margin - head - 1) - margin, full + 2 * margin}};
}

// Draws `shadow`, blurred for `blurred` pixels, around a shape of `full` pixels at `origin`
// (before the margin): corners as they are, edges stretched; the middle, under the shape,
// left out.
void paintStretched(QPainter& painter, const QPixmap& shadow, QPointF origin, QSize full,
                    QSize blurred, int margin, int uniform, qreal ratio) {
    const Slices across = slices(full.width(), blurred.width(), margin, uniform);
    const Slices down = slices(full.height(), blurred.height(), margin, uniform);
    const QPointF start = origin - QPointF(margin / ratio, margin / ratio);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) {
                continue;
            }
            const QRect source(QPoint(across.source[column], down.source[row]),
                               QPoint(across.source[column + 1] - 1, down.source[row + 1] - 1));
            const QRectF target(start + QPointF(across.target[column], down.target[row]) / ratio,
                                QSizeF(across.target[column + 1] - across.target[column],
                                       down.target[row + 1] - down.target[row]) /
                                    ratio);
            if (!source.isEmpty() && !target.isEmpty()) {
                painter.drawPixmap(target, shadow, QRectF(source));
            }
        }
    }
}

}  // namespace

qreal reach(const ShadowSpec& spec) {
    return std::ceil(spec.radius * 1.5) + 1;
}

void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, const ShadowSpec& spec) {
    if (shape.isEmpty() || spec.color.alpha() == 0) {
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(shape.width() * ratio)),
                       static_cast<int>(std::ceil(shape.height() * ratio)));
    const int margin = static_cast<int>(std::ceil(reach(spec) * ratio));
    // Away from the corners every row (and column) of the shadow is the same, so a tall or
    // wide shape's shadow is blurred at a bounded size and its middle row stretched.
    const int uniform = margin + static_cast<int>(std::ceil(cornerRadius * ratio * 1.6)) + 1;
    const QSize blurred(std::min(pixels.width(), 2 * uniform + 1),
                        std::min(pixels.height(), 2 * uniform + 1));
    const QString key = QStringLiteral("halvoro.shadow:%1x%2:%3:%4:%5:%6")
                            .arg(blurred.width())
                            .arg(blurred.height())
                            .arg(cornerRadius)
                            .arg(spec.radius)
                            .arg(ratio)
                            .arg(spec.color.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap shadow;
    if (!QPixmapCache::find(key, &shadow)) {
        QImage image = blurredMask(blurred, cornerRadius, spec.radius, margin, ratio);
        {
            QPainter tint(&image);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(image.rect(), spec.color);
        }
        shadow = QPixmap::fromImage(std::move(image));
        shadow.setDevicePixelRatio(ratio);
        QPixmapCache::insert(key, shadow);
    }
    if (blurred != pixels) {
        paintStretched(painter, shadow, shape.topLeft() + spec.offset, pixels, blurred, margin,
                       uniform, ratio);
        return;
    }
    const qreal out = margin / ratio;
    const QPointF origin = shape.topLeft() + spec.offset - QPointF(out, out);
    // The shape covers the middle of its own shadow: draw only the ring around it.
    // Whole pixels, so that the bands meet without a seam.
    const qreal inset = std::ceil(std::max(cornerRadius * 1.6, 1.0));
    const QRectF hidden = shape.adjusted(inset, inset, -inset, -inset);
    if (hidden.isEmpty()) {
        painter.drawPixmap(origin, shadow);
        return;
    }
    const QRectF all(origin, shadow.deviceIndependentSize());
    const QRectF bands[] = {
        QRectF(all.left(), all.top(), all.width(), hidden.top() - all.top()),
        QRectF(all.left(), hidden.bottom(), all.width(), all.bottom() - hidden.bottom()),
        QRectF(all.left(), hidden.top(), hidden.left() - all.left(), hidden.height()),
        QRectF(hidden.right(), hidden.top(), all.right() - hidden.right(), hidden.height()),
    };
    for (const QRectF& band : bands) {
        if (!band.isEmpty()) {
            const QRectF source((band.topLeft() - origin) * ratio, band.size() * ratio);
            painter.drawPixmap(band, shadow, source);
        }
    }
}

}  // namespace halvoro::ShadowPainter
