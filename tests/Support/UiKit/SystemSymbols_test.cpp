/*
 * Tests SystemSymbols, a table of named symbol resources drawn as tinted masks. Every name in the
 * table must render to a pixmap of the requested device-independent size whose opaque pixels all
 * carry the tint. Unknown names and path-like names must resolve to no resource and draw nothing.
 * paint must centre a glyph of the given size in its rectangle, and the licence files must ship
 * among the resources.
 */
#include "Support/HalvoroTheme/SystemSymbols.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace halvoro {
namespace {

// Fraction of the image's pixels that are drawn, and whether all of them carry `tint`.
struct Coverage {
    // This is the fraction of all pixels with nonzero alpha, from 0 to 1.
    double drawn = 0;
    // This stays true unless a pixel with alpha above 200 is more than 3 away from the tint in any
    // channel; fainter antialiased edge pixels are not checked.
    bool onlyTint = true;
};

Coverage coverage(const QImage& image, const QColor& tint) {
    Coverage result;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ++drawn;
            const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
            if (pixel.alpha() > 200 &&
                !(near(pixel.red(), tint.red()) && near(pixel.green(), tint.green()) &&
                  near(pixel.blue(), tint.blue()))) {
                result.onlyTint = false;
            }
        }
    }
    // For example, a 32x32 image with 31 drawn pixels gives 31 / 1024 ≈ 0.030.
    result.drawn = static_cast<double>(drawn) / (image.width() * image.height());
    return result;
}

TEST(SystemSymbolsTest, EveryNameOfTheTableDrawsATintedMask) {
    const QStringList names = SystemSymbols::names();
    ASSERT_GE(names.size(), 40);
    const QColor tint(0x5C, 0x6C, 0xF2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // At device pixel ratio 2.0 the pixmap holds 32x32 image pixels, while
        // deviceIndependentSize stays 16x16.
        const QPixmap pixmap = SystemSymbols::pixmap(name, QSizeF(16, 16), tint, 2.0);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(16, 16));
        const Coverage covered = coverage(pixmap.toImage(), tint);
        // More than 3% of 1024 pixels means at least 31 pixels are drawn.
        EXPECT_GT(covered.drawn, 0.03);
        EXPECT_TRUE(covered.onlyTint);
    }
}

TEST(SystemSymbolsTest, TheViewsSymbolsAreInTheTable) {
    // Named by the floating panels and the kit's controls.
    for (const char* name :
         {"xmark", "checkmark", "info.circle.fill", "exclamationmark.triangle.fill", "mic.fill",
          "doc.on.doc", "sparkles", "chevron.down", "magnifyingglass", "plus"}) {
        EXPECT_TRUE(SystemSymbols::contains(QString::fromLatin1(name))) << name;
    }
}

TEST(SystemSymbolsTest, UnknownOrPathLikeNamesDrawNothing) {
    // An empty name, an unknown name, a relative path outside the symbols and the name of a file
    // that does exist in the resources must all be rejected.
    for (const QString& name : {QString(), QStringLiteral("no.such.symbol"),
                                QStringLiteral("../fonts/Inter-Bold"), QStringLiteral("LICENSE")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(SystemSymbols::resourcePath(name).has_value());
        EXPECT_TRUE(SystemSymbols::pixmap(name, QSizeF(12, 12), Qt::black, 1.0).isNull());
    }
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    SystemSymbols::paint(painter, canvas.rect(), u"no.such.symbol", 12, Qt::black);
    painter.end();
    EXPECT_EQ(coverage(canvas, Qt::black).drawn, 0.0);
}

TEST(SystemSymbolsTest, PaintCentresTheGlyphAtItsSize) {
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    SystemSymbols::paint(painter, QRectF(0, 0, 40, 40), u"plus", 10, Qt::red);
    painter.end();
    QRect drawn;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (canvas.pixelColor(x, y).alpha() > 0) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    // A 10-unit glyph centred in a 40x40 rectangle starts at 15, so every drawn pixel must lie in
    // that square and the drawing must span at least 7 pixels.
    EXPECT_TRUE(QRect(15, 15, 10, 10).contains(drawn)) << drawn.x() << "," << drawn.y();
    EXPECT_GE(drawn.width(), 7);
}

TEST(SystemSymbolsTest, LicencesShipWithTheResources) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/halvoro/symbols/LICENSE")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/halvoro/fonts/LICENSE")));
}

}  // namespace
}  // namespace halvoro
