/*
 * Checks the pure placement helpers. screenFrame picks the frame under the pointer, or else the
 * fallback. bottomCenterOrigin and nearCursorOrigin compute a panel origin in y-up coordinates.
 * ScreenCoordinates converts between Qt's y-down desktop and a y-up space whose zero is the
 * primary screen's left and bottom edges.
 */
#include <gtest/gtest.h>

#include "Indicator/IndicatorPlacement.h"
#include "Platform/ScreenCoordinates.h"

namespace halvoro {
namespace {

TEST(IndicatorPlacementTest, ScreenUnderThePointer) {
    // Two screens side by side, each with a 25-point panel strip at the top.
    const std::vector<QRectF> frames = {{0, 0, 1280, 775}, {1280, -200, 1920, 1055}};
    const QRectF fallback = frames[0];
    struct Case {
        const char* name;
        QPointF mouse;
        QRectF expected;
    };
    // Frames hold their low edges and not their high ones: x 1280 falls in the second, y 775 is
    // just past the first's top, and y 855 (-200 + 1055) is the second's top, in its strip.
    const Case cases[] = {
        {"first", {10, 10}, frames[0]},
        {"second", {2000, 100}, frames[1]},
        {"left edge belongs to the second", {1280, 0}, frames[1]},
        {"top edge is outside", {10, 775}, fallback},
        {"secondary panel strip", {2000, 855}, fallback},
        {"no screen", {-1, -1}, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IndicatorPlacement::screenFrame(c.mouse, frames, fallback), c.expected);
    }
    // An empty list of frames gives the fallback.
    EXPECT_EQ(IndicatorPlacement::screenFrame({5, 5}, {}, fallback), fallback);
}

TEST(IndicatorPlacementTest, Origins) {
    const QSizeF panel(248, 92);
    const QRectF frame(0, 40, 1280, 735);
    // x = 640 - 248 / 2 = 516, and y = 40 + 32, the gap above the frame's bottom.
    EXPECT_EQ(IndicatorPlacement::bottomCenterOrigin(panel, frame, 32), QPointF(516, 72));

    struct Case {
        const char* name;
        QPointF mouse;
        QRectF frame;
        QPointF expected;
    };
    // The panel centres on the pointer's x and sits 24 above it, then is clamped into the frame.
    // At x 20, 20 - 124 = -104 is raised to 0; at y 0, 24 is raised to the bottom at 40; at y 765,
    // 789 + 92 passes the top at 775, so y = 683; at x 1270, 1146 + 248 passes 1280, so x = 1032.
    // In the 100 × 50 frame the top and right clamps apply last: x = 100 - 248 and y = 50 - 92.
    const Case cases[] = {
        {"free", {600, 300}, frame, {476, 324}},
        {"left edge raises x", {20, 300}, frame, {0, 324}},
        {"bottom raises y", {600, 0}, frame, {476, 40}},
        {"10 below the top lowers y", {600, 765}, frame, {476, 683}},
        {"right edge lowers x", {1270, 300}, frame, {1032, 324}},
        {"top and right win in a small frame", {50, 50}, QRectF(0, 0, 100, 50), {-148, -42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IndicatorPlacement::nearCursorOrigin(panel, c.mouse, c.frame, 24), c.expected);
    }
}

TEST(ScreenCoordinatesTest, YUpConversion) {
    // Primary 1280x800 at the origin, a second screen to its right reaching 200 higher.
    const QRectF primary(0, 0, 1280, 800);
    // A y-up y is the primary's bottom 800 minus the rect's bottom: 800 - (25 + 775) = 0 and 800 -
    // (-200 + 1080) = -80.
    EXPECT_EQ(ScreenCoordinates::toYUp(QRectF(0, 25, 1280, 775), primary), QRectF(0, 0, 1280, 775));
    EXPECT_EQ(ScreenCoordinates::toYUp(QRectF(1280, -200, 1920, 1080), primary),
              QRectF(1280, -80, 1920, 1080));
    // Pointer rows count from the primary's bottom row, so y-down 0 becomes 800 - 1 - 0 = 799.
    EXPECT_EQ(ScreenCoordinates::pointerToYUp(QPoint(0, 0), primary), QPointF(0, 799));
    EXPECT_EQ(ScreenCoordinates::pointerToYUp(QPoint(5, 799), primary), QPointF(5, 0));
    // A y-up origin becomes a Qt top-left as 800 - 32 - 92 = 676; yUpOrigin undoes it.
    EXPECT_EQ(ScreenCoordinates::qtTopLeft(QPointF(516, 32), QSizeF(248, 92), primary),
              QPointF(516, 676));
    EXPECT_EQ(ScreenCoordinates::yUpOrigin(QRectF(516, 676, 248, 92), primary), QPointF(516, 32));

    // A primary screen that is not at the desktop's origin.
    const QRectF offset(1920, 100, 1280, 800);
    // With the primary at (1920, 100) its bottom is 900: x 0 - 1920, y 900 - 1080 = -180, the
    // pointer row 900 - 1 - 100 = 799, and a 10-high panel at y-up 0 starts at 890.
    EXPECT_EQ(ScreenCoordinates::toYUp(QRectF(0, 0, 1920, 1080), offset),
              QRectF(-1920, -180, 1920, 1080));
    EXPECT_EQ(ScreenCoordinates::pointerToYUp(QPoint(1920, 100), offset), QPointF(0, 799));
    EXPECT_EQ(ScreenCoordinates::qtTopLeft(QPointF(0, 0), QSizeF(10, 10), offset),
              QPointF(1920, 890));
}

}  // namespace
}  // namespace halvoro
