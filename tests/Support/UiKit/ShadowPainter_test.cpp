/*
 * Checks that ShadowPainter::paint matches a shadow computed directly, on every pixel outside the
 * card, to within one alpha step. The reference fills the card shape with ContinuousCorners at
 * full size and blurs it with three pairs of horizontal and vertical box passes. Each shape is
 * painted into an image padded by the shadow's reach on every side, and the reference is built on
 * a canvas of the same size. The test records the largest alpha difference and the pixel where it
 * occurred, skipping pixels under the card.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/ShadowPainter.h"

using namespace halvoro;

namespace {

// The shadow's alpha computed the plain way: the whole shape's mask blurred by three box
// passes each way, at full size.
std::vector<float> referenceAlpha(QSize shape, qreal corner, qreal radius, int margin) {
    // The canvas pads the shape by margin on every side so the blur's spread stays inside it;
    // row-major indices are y * width + x throughout.
    const int width = shape.width() + 2 * margin;
    const int height = shape.height() + 2 * margin;
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        ContinuousCorners::fill(painter, QRectF(margin, margin, shape.width(), shape.height()),
                                corner, Qt::black);
    }
    // Only the mask's alpha is kept, as floats, so the repeated averaging is not rounded to 8 bits
    // after each pass.
    std::vector<float> alpha(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y * width + x)] =
                static_cast<float>(qAlpha(mask.pixel(x, y)));
        }
    }
    // Worked example for radius 5: sigma is 2.5, sqrt(4 * 6.25 + 1) = sqrt(26) ≈ 5.10, halved is
    // 2.55, rounded to 3, so each pass averages 2 * 3 + 1 = 7 samples.
    const qreal sigma = radius / 2.0;
    const int box = static_cast<int>(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0));
    // One pass blurs every row (vertical false) or every column (vertical true); l picks the line
    // and i runs along it.
    auto pass = [&](bool vertical) {
        const int lines = vertical ? width : height;
        const int length = vertical ? height : width;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return vertical ? alpha[static_cast<std::size_t>(i * width + l)]
                                : alpha[static_cast<std::size_t>(l * width + i)];
            };
            // Results go to a separate buffer and are copied back only after the whole line is
            // done, so each average reads only values from before this pass.
            std::vector<float> out(static_cast<std::size_t>(length));
            for (int i = 0; i < length; ++i) {
                float sum = 0;
                // Samples beyond the line's ends count as zero while the divisor stays 2 * box +
                // 1, as if the image continued transparent past its edges.
                for (int k = i - box; k <= i + box; ++k) {
                    sum += (k >= 0 && k < length) ? at(k) : 0.0F;
                }
                out[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * box + 1);
            }
            for (int i = 0; i < length; ++i) {
                at(i) = out[static_cast<std::size_t>(i)];
            }
        }
    };
    // Each pass covers the whole image before the next one starts.
    for (int i = 0; i < 3; ++i) {
        pass(false);
        pass(true);
    }
    return alpha;
}

// A tall or wide card's shadow is stretched from a small blur, and drawn in bands around
// the card: outside the card it must look the same as the full blur, with no seam.
TEST(ShadowPainter, LongShapesCastTheShadowOfTheirFullBlur) {
    const ShadowSpec spec{QColor(0, 0, 0, 255), 5, QPointF(0, 0)};
    const qreal corner = 14;
    // The margin is the shadow's reach rounded up so the whole shadow fits on the canvas; with a
    // zero offset it is centred on the card.
    const int margin = static_cast<int>(std::ceil(ShadowPainter::reach(spec)));
    for (const QSize shape : {QSize(60, 50), QSize(120, 900), QSize(700, 80), QSize(400, 400)}) {
        SCOPED_TRACE(std::to_string(shape.width()) + "x" + std::to_string(shape.height()));
        const int width = shape.width() + 2 * margin;
        const int height = shape.height() + 2 * margin;
        QImage painted(width, height, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            ShadowPainter::paint(painter, QRectF(QPointF(margin, margin), QSizeF(shape)), corner,
                                 spec);
        }
        const std::vector<float> reference = referenceAlpha(shape, corner, spec.radius, margin);
        const QRect card(margin, margin, shape.width(), shape.height());
        int worst = 0;
        QPoint where;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (card.contains(x, y)) {
                    continue;  // under the card, which hides its own shadow
                }
                // Reference floats are rounded and clamped to 0..255 so they compare with the
                // painted image's 8-bit alpha.
                const int expected =
                    std::clamp(static_cast<int>(
                                   std::lround(reference[static_cast<std::size_t>(y * width + x)])),
                               0, 255);
                const int diff = std::abs(qAlpha(painted.pixel(x, y)) - expected);
                if (diff > worst) {
                    worst = diff;
                    where = QPoint(x, y);
                }
            }
        }
        // A tolerance of one alpha step absorbs rounding; on failure the message names the pixel
        // with the largest error.
        EXPECT_LE(worst, 1) << "at " << where.x() << "," << where.y();
    }
}

}  // namespace
