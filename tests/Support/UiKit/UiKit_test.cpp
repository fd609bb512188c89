#include "Support/HalvoroTheme/UiKit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontInfo>
#include <QStyle>

#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {
namespace {

TEST(UiKitTest, InstallLoadsFontsAndSetsFusion) {
    UiKit::install(*qApp);
    EXPECT_TRUE(UiKit::fontsLoaded());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold}) {
        const QFontInfo info(KitFonts::system(15, weight));
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
        EXPECT_EQ(info.weight(), weight);
    }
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
