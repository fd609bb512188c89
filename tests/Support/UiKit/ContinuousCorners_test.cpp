/*
 * Checks ContinuousCorners: the path it builds for a rect and corner radius, a radius too large
 * for the rect kept within the rect, an empty path for an empty rect, and strokeInside drawing a
 * one-pixel border just within the rect instead of centred on its edge.
 */
#include "Support/HalvoroTheme/ContinuousCorners.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace halvoro {
namespace {

TEST(ContinuousCornersTest, ShapeFillsItsRectWithEasedCorners) {
    const QRectF card(0, 0, 200, 100);
    const QPainterPath path = ContinuousCorners::path(card, 14);
    EXPECT_EQ(path.boundingRect(), card);
    EXPECT_TRUE(path.contains(QPointF(100, 50)));
    EXPECT_TRUE(path.contains(QPointF(100, 0.5))) << "straight edge between the corners";
    EXPECT_FALSE(path.contains(QPointF(1, 1))) << "the corner is cut";
    // The eased corner passes through the middle of the circular arc of the same radius.
    const double middle = 14.0 - 14.0 / std::sqrt(2.0);
    EXPECT_TRUE(path.contains(QPointF(middle + 0.3, middle + 0.3)));
    EXPECT_FALSE(path.contains(QPointF(middle - 0.3, middle - 0.3)));
}

TEST(ContinuousCornersTest, FullRadiusIsACapsule) {
    // Height 22 with radius 11 turns the ends into half circles. Points at radius 10.6 and 11.4
    // around (11, 11), at angles on the left end, must fall in and out.
    const QPainterPath capsule = ContinuousCorners::path(QRectF(0, 0, 38, 22), 11);
    // Points on the circle of radius 11 around (11, 11) lie on the outline.
    for (const double degrees : {120.0, 150.0, 180.0, 210.0, 240.0}) {
        const double angle = degrees * M_PI / 180.0;
        const QPointF inside(11 + 10.6 * std::cos(angle), 11 - 10.6 * std::sin(angle));
        const QPointF outside(11 + 11.4 * std::cos(angle), 11 - 11.4 * std::sin(angle));
        EXPECT_TRUE(capsule.contains(inside)) << degrees;
        EXPECT_FALSE(capsule.contains(outside)) << degrees;
    }
    // A radius of 50 on a 10x10 rect still yields a path bounded by the rect.
    EXPECT_EQ(ContinuousCorners::path(QRectF(0, 0, 10, 10), 50).boundingRect(),
              QRectF(0, 0, 10, 10));
    EXPECT_TRUE(ContinuousCorners::path(QRectF(), 5).isEmpty());
}

TEST(ContinuousCornersTest, BorderLiesInsideTheOutline) {
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rect spans x 10 to 50 and y 10 to 30. Row 9 is outside, row 10 is the border's only row
    // and row 11 is past it; at y 20, column 49 is the border and 50 is outside.
    ContinuousCorners::strokeInside(painter, QRectF(10, 10, 40, 20), 6, Qt::black);
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 9).alpha(), 0) << "nothing outside";
    EXPECT_EQ(image.pixelColor(30, 10).alpha(), 255) << "the first row inside";
    EXPECT_EQ(image.pixelColor(30, 11).alpha(), 0) << "1 wide";
    EXPECT_EQ(image.pixelColor(50, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(49, 20).alpha(), 255);
}

}  // namespace
}  // namespace halvoro
