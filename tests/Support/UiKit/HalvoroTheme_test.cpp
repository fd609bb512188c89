/*
 * Checks how the theme turns the stored app-theme preference into one of two palettes, koi and
 * classic. It also checks the fixed colours, gradients and dock fills those palettes hold.
 * HalvoroTheme's accessors follow the preference in UserDefaults, and a change shows at the next
 * read, so tests write the key and read back at once. palette(AppTheme) ignores the preference.
 * The ThemePreference fixture removes the key after each test, so the next test starts with
 * nothing stored, which reads as koi.
 */
#include "Support/HalvoroTheme/HalvoroTheme.h"

#include <gtest/gtest.h>
#include <QThread>
#include <optional>
#include <vector>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"

namespace halvoro {
namespace {

using AppPreferences::AppTheme;

class ThemePreference : public ::testing::Test {
  protected:
    void TearDown() override { UserDefaults::standard().remove(AppPreferences::appThemeKey); }
    static void store(const QString& value) {
        UserDefaults::standard().setString(AppPreferences::appThemeKey, value);
    }
};

// Turns a 0xRRGGBB value and an alpha fraction into the expected colour, so expected and actual
// alphas pass through QColor's own storage the same way.
QColor rgba(std::uint32_t rgb, double alpha) {
    QColor color = HalvoroTheme::hexColor(rgb);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

TEST(HexColorTest, ReadsTheLow24BitsAsOpaqueSrgb) {
    EXPECT_EQ(HalvoroTheme::hexColor(0xECF1F8), QColor(0xEC, 0xF1, 0xF8));
    // Bits above the low 24 are dropped, so 0xFF12345678 reads as 0x345678, and alpha is full, as
    // the check on black shows.
    EXPECT_EQ(HalvoroTheme::hexColor(0xFF12345678ULL), QColor(0x34, 0x56, 0x78));
    EXPECT_EQ(HalvoroTheme::hexColor(0x000000).alpha(), 255);
}

TEST_F(ThemePreference, StoredValueChoosesThePalette) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        bool classic;
    };
    // Only the exact lowercase text "classic" picks classic. A different letter case, leading
    // padding, another name, or no value at all falls back to koi.
    const Case cases[] = {
        {"nothing stored", std::nullopt, false},
        {"classic", QStringLiteral("classic"), true},
        {"other letter case", QStringLiteral("Classic"), false},
        {"koi", QStringLiteral("koi"), false},
        {"other text", QStringLiteral("dark"), false},
        {"padded", QStringLiteral(" classic"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown runs only after the whole test, so each case clears the key itself before
        // storing its own value.
        UserDefaults::standard().remove(AppPreferences::appThemeKey);
        if (c.stored) {
            store(*c.stored);
        }
        const ThemePalette& expected = c.classic ? ThemePalette::classic() : ThemePalette::koi();
        EXPECT_EQ(HalvoroTheme::canvas(), c.classic ? QColor(0xFAF7F1) : QColor(0xECF1F8));
        EXPECT_EQ(HalvoroTheme::current(), expected);
        EXPECT_EQ(HalvoroTheme::dock(), expected.dock);
        EXPECT_EQ(HalvoroTheme::violetActive(), expected.violetActive);
        EXPECT_EQ(HalvoroTheme::cardShadow(), expected.cardShadow);
    }
}

TEST_F(ThemePreference, ValueOfAnotherTypeReadsAsKoi) {
    // A stored value that is not a string is not read as a theme name.
    UserDefaults::standard().setBool(AppPreferences::appThemeKey, true);
    EXPECT_EQ(HalvoroTheme::current(), ThemePalette::koi());
}

TEST_F(ThemePreference, ChangeShowsAtTheNextRead) {
    const QColor before = HalvoroTheme::card();
    store(QStringLiteral("classic"));
    const QColor after = HalvoroTheme::card();
    EXPECT_EQ(before, QColor(0xFFFFFF));
    EXPECT_EQ(after, QColor(0xFFFDF9));
    store(QStringLiteral("koi"));
    EXPECT_EQ(HalvoroTheme::card(), QColor(0xFFFFFF));
    // card() returns a QColor by value, so the earlier read is untouched by the switch back to
    // koi.
    EXPECT_EQ(after, QColor(0xFFFDF9)) << "an earlier read keeps its value";
}

TEST_F(ThemePreference, PaletteIgnoresThePreference) {
    store(QStringLiteral("koi"));
    EXPECT_EQ(HalvoroTheme::palette(AppTheme::classic), ThemePalette::classic());
    store(QStringLiteral("classic"));
    EXPECT_EQ(HalvoroTheme::palette(AppTheme::koi), ThemePalette::koi());
    EXPECT_EQ(HalvoroTheme::palette(AppTheme::koi).canvas, QColor(0xECF1F8));
}

TEST(ThemePaletteTest, SharedValuesHoldInBothThemes) {
    for (const ThemePalette* palette : {&ThemePalette::koi(), &ThemePalette::classic()}) {
        SCOPED_TRACE(palette == &ThemePalette::koi() ? "koi" : "classic");
        EXPECT_EQ(palette->violetWash.rgb(), palette->violet.rgb());
        // Compared as floats through the same rgba helper, so QColor's alpha rounding applies to
        // both sides.
        EXPECT_FLOAT_EQ(palette->violetWash.alphaF(), rgba(0, 0.12).alphaF());
        EXPECT_EQ(palette->hairline, rgba(palette->ink.rgb(), 0.08));
        EXPECT_EQ(palette->hairlineStrong, rgba(palette->ink.rgb(), 0.14));
        EXPECT_EQ(palette->violetBar.first, palette->violetSoft);
        EXPECT_EQ(palette->violetBar.second, palette->violet);
        EXPECT_EQ(palette->dangerText, QColor(0xC0392B));
        EXPECT_EQ(palette->cautionBorder, QColor(0xF0DCB0));
        EXPECT_EQ(palette->avatarFill.second, QColor(0x6FA8FF));
        EXPECT_EQ(palette->chipFill, QColor(0xFFFFFF));
        EXPECT_EQ(palette->dock.itemActiveText, QColor(0xFFFFFF));
    }
    // Koi cards share the white chip fill. Classic cards use the warmer 0xFFFDF9, while chips stay
    // white in both themes.
    EXPECT_EQ(ThemePalette::koi().card, ThemePalette::koi().chipFill);
    EXPECT_NE(ThemePalette::classic().card, ThemePalette::classic().chipFill);
    EXPECT_EQ(ThemePalette::classic().card, QColor(0xFFFDF9));
    EXPECT_EQ(ThemePalette::classic().cardShadow, rgba(ThemePalette::classic().ink.rgb(), 0.05));
    EXPECT_EQ(ThemePalette::koi().cardShadow, rgba(0x283C78, 0.10));
    EXPECT_EQ(ThemePalette::koi().violetActive, (ThemeGradient{QColor(0x8A7BF5), QColor(0x5C6CF2),
                                                               UnitPoint::top, UnitPoint::bottom}));
    EXPECT_EQ(ThemePalette::classic().violetActive.first, QColor(0x8A6BFF));
    EXPECT_EQ(ThemePalette::koi().dock, DockPalette::koi());
    EXPECT_EQ(ThemePalette::classic().dock, DockPalette::classic());
}

TEST(DockPaletteTest, OptionalLinesAndFillsPerTheme) {
    const DockPalette& koi = DockPalette::koi();
    const DockPalette& classic = DockPalette::classic();
    EXPECT_EQ(koi.trailingHairline, rgba(0x14181E, 0.08));
    EXPECT_EQ(koi.accountChipBorder, rgba(0x14181E, 0.08));
    EXPECT_FALSE(classic.trailingHairline.has_value());
    EXPECT_FALSE(classic.accountChipBorder.has_value());
    // The koi dock background is a gradient. The classic one is a flat colour, and that same
    // colour is used for its window flash.
    EXPECT_TRUE(koi.background.gradient().has_value());
    EXPECT_EQ(koi.windowFlash, QColor(0xEEF3F8));
    EXPECT_EQ(classic.background.color(), QColor(0x211D2E));
    EXPECT_EQ(classic.windowFlash, QColor(0x211D2E));
    EXPECT_EQ(koi.accountChip.color(), rgba(0xFFFFFF, 0.70));
    EXPECT_EQ(classic.accountChip.color(), rgba(0xFFFFFF, 0.05));
    // The classic dock's active item uses the palette's own violetActive gradient.
    EXPECT_EQ(classic.itemActiveFill.gradient(),
              std::optional(ThemePalette::classic().violetActive));
}

TEST(ThemeGradientTest, UnitPointsLandOnTheFilledRect) {
    const ThemeGradient diagonal = ThemePalette::koi().avatarFill;
    // Unit points are fractions of the rect: top-left maps to (10,20) and bottom-right to (10+40,
    // 20+40) = (50,60). Top and bottom sit at the horizontal centre, so on a 100x30 rect they land
    // at (50,0) and (50,30).
    const QLinearGradient onRect = diagonal.forRect(QRectF(10, 20, 40, 40));
    EXPECT_EQ(onRect.start(), QPointF(10, 20));
    EXPECT_EQ(onRect.finalStop(), QPointF(50, 60));
    ASSERT_EQ(onRect.stops().size(), 2);
    EXPECT_EQ(onRect.stops().front().second, QColor(0x8A7BF5));
    EXPECT_EQ(onRect.stops().back().second, QColor(0x6FA8FF));
    const QLinearGradient vertical =
        ThemePalette::koi().violetActive.forRect(QRectF(0, 0, 100, 30));
    EXPECT_EQ(vertical.start(), QPointF(50, 0));
    EXPECT_EQ(vertical.finalStop(), QPointF(50, 30));
    const QBrush brush = ThemeFill(ThemePalette::koi().violetBar).brush(QRectF(0, 0, 8, 8));
    EXPECT_EQ(brush.style(), Qt::LinearGradientPattern);
    // A flat fill gives a plain-colour brush whatever rect is passed, even an empty one.
    EXPECT_EQ(ThemeFill(QColor(Qt::red)).brush({}).color(), QColor(Qt::red));
}

TEST(ThemePaletteTest, ConcurrentReadersSeeOneValue) {
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<ThemePalette> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own slot of the pre-sized vector. Every thread is joined
        // with wait() before the results are read.
        threads.emplace_back(QThread::create([&seen, i] {
            seen[i] =
                i % 2 == 0 ? HalvoroTheme::palette(AppTheme::classic) : HalvoroTheme::current();
        }));
        threads.back()->start();
    }
    for (auto& thread : threads) {
        thread->wait();
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Odd slots are compared with a read made on this thread, since whatever preference is
        // stored decides which palette they got.
        EXPECT_EQ(seen[i], i % 2 == 0 ? ThemePalette::classic() : HalvoroTheme::current());
    }
}

}  // namespace
}  // namespace halvoro
