/*
 * Tests UiKit::install on the running application. It must load the kit's fonts, set a proxy style
 * over Fusion, and make Inter the application font, also at each weight KitFonts is asked for. The
 * scroll bar test drives the installed style directly through a QStyleOptionSlider to check
 * sub-control geometry, hit testing and painting. Each test calls install itself, so any of them
 * can run alone.
 */
#include "Support/HalvoroTheme/UiKit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {
namespace {

TEST(UiKitTest, InstallLoadsFontsAndSetsFusion) {
    UiKit::install(*qApp);
    EXPECT_TRUE(UiKit::fontsLoaded());
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold}) {
        const QFontInfo info(KitFonts::system(15, weight));
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
        EXPECT_EQ(info.weight(), weight);
    }
}

// The kit's scroll bar: thin, no arrow buttons, no trough; the handle follows the value
// and pages take the clicks beside it.
TEST(UiKitTest, ScrollBarsAreThinHandlesWithoutArrows) {
    UiKit::install(*qApp);
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 300);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 400);
    // The width hint is 10, and the bar is resized to it so the rect that initFrom copies into the
    // option is 10x400.
    EXPECT_EQ(bar.sizeHint().width(), 10);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 300;
    option.pageStep = 100;
    option.sliderPosition = 0;
    QStyle* style = bar.style();
    // There are no arrow buttons, so the add-line sub-control has an empty rectangle.
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
            .isEmpty());
    const QRect top =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    // Range 0..300 with a page of 100 makes 400 of content with a quarter visible, so at position
    // 0 the handle fills the first 100 of the bar's 400 pixels.
    EXPECT_EQ(top, QRect(0, 0, 10, 100)) << "a quarter of the bar for a quarter of the content";
    option.sliderPosition = 300;
    const QRect bottom =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    // At the maximum the handle ends on the last pixel, 399, with no arrow button after it.
    EXPECT_EQ(bottom.bottom(), 399);
    // With the handle at 300..399, y 50 lies above it and hits the page-up area.
    EXPECT_EQ(style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(5, 50), &bar),
              QStyle::SC_ScrollBarSubPage);

    // The trough is not painted: the surface under the bar shows through.
    QImage image(10, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    option.sliderPosition = 0;
    style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
    painter.end();
    // y 350 is below the handle at 0..99, where a trough would be drawn; x 0 at y 50 shows that
    // the handle is inset from the bar's edge.
    EXPECT_EQ(image.pixelColor(5, 350).alpha(), 0);
    EXPECT_GT(image.pixelColor(5, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 50).alpha(), 0) << "thinner than the bar";
}

TEST(UiKitTest, PointsAreDeviceIndependentPixels) {
    UiKit::install(*qApp);
    EXPECT_NEAR(QFontInfo(KitFonts::system(15)).pixelSize(), 15, 1);
    EXPECT_NEAR(QFontInfo(KitFonts::system(30, QFont::Bold)).pixelSize(), 30, 1);
    EXPECT_NEAR(KitFonts::tracked(KitFonts::system(14), 0.8).letterSpacing(), 0.8, 0.01);
    EXPECT_TRUE(QFontInfo(KitFonts::monospaced(14, QFont::Bold)).fixedPitch());
}

}  // namespace
}  // namespace halvoro
