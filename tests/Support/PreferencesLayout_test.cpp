/*
 * Checks three preference helpers, each through a table with the failing row printed. It covers
 * the raw string form of preference enums and exact parsing back, and the content scale
 * AnswerPanelLayout derives from a panel size. It also covers the Chinese script preference
 * LocaleScriptPreference picks from a script and region, or from a QLocale.
 */
#include <gtest/gtest.h>

#include "Support/AnswerPanelLayout.h"
#include "Support/LocaleScriptPreference.h"
#include "Support/PreferenceEnums.h"

using namespace halvoro;
using AppPreferences::ScriptPreference;

// Parsing accepts only the raw text: "auto" parses, but the case name "automatic" and an unknown
// theme such as "dark" give nullopt, as does "Traditional".
TEST(PreferenceEnums, RawValuesAreCaseNamesAndParseExactly) {
    using namespace AppPreferences;
    EXPECT_EQ(toRaw(AnswerPanelAppearance::automatic), "auto");
    EXPECT_EQ(parseAnswerPanelAppearance(u"auto"), AnswerPanelAppearance::automatic);
    EXPECT_EQ(parseAnswerPanelAppearance(u"automatic"), std::nullopt);
    EXPECT_EQ(toRaw(IndicatorPosition::bottomCenter), "bottomCenter");
    EXPECT_EQ(parseScriptPreference(u"Traditional"), std::nullopt);
    EXPECT_EQ(parseAppTheme(u"classic"), AppTheme::classic);
    EXPECT_EQ(parseAppTheme(u"dark"), std::nullopt);
    // Every WaveformStyle in kAllWaveformStyles must parse back from its own raw value.
    for (WaveformStyle s : kAllWaveformStyles) {
        EXPECT_EQ(parseWaveformStyle(toRaw(s)), s);
    }
}

// The rows fit a scale of the smaller of width/560 and height/360, kept between 1.0 and 1.45. For
// 700x400, 700/560 is 1.25 and 400/360 about 1.11, so 400/360 wins. 840x540 gives 1.5 on both and
// is capped at 1.45, 500x300 is raised to 1.0, and 616x1000 gives 616/560, which is 1.1.
TEST(AnswerPanelLayout, ContentScaleFollowsTheSmallerRatioWithinLimits) {
    const struct {
        double width, height, scale;
    } cases[] = {
        {560, 360, 1.0},  {1100, 820, 1.45}, {700, 400, 400.0 / 360.0}, {500, 300, 1.0},
        {2000, 360, 1.0}, {840, 540, 1.45},  {616, 1000, 1.1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(AnswerPanelLayout::contentScale(c.width, c.height), c.scale)
            << c.width << "x" << c.height;
    }
}

// A script of exactly Hant or Hans decides first; otherwise the region decides. CN, SG and MY give
// simplified, and any other region, empty included, gives traditional. Both compare
// case-sensitively, so "hant" falls through to the region and "cn" to the default.
TEST(LocaleScriptPreference, ScriptWinsThenRegionDecides) {
    const struct {
        const char* script;
        const char* region;
        ScriptPreference expected;
    } cases[] = {
        {"Hant", "CN", ScriptPreference::traditional}, {"Hans", "TW", ScriptPreference::simplified},
        {"", "", ScriptPreference::traditional},       {"", "TW", ScriptPreference::traditional},
        {"", "HK", ScriptPreference::traditional},     {"", "MO", ScriptPreference::traditional},
        {"", "CN", ScriptPreference::simplified},      {"", "SG", ScriptPreference::simplified},
        {"", "MY", ScriptPreference::simplified},      {"", "US", ScriptPreference::traditional},
        {"", "cn", ScriptPreference::traditional},  // regions compare exactly
        {"Latn", "CN", ScriptPreference::simplified},  {"hant", "CN", ScriptPreference::simplified},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleScriptPreference::preference(QString(c.script), QString(c.region)),
                  c.expected)
            << c.script << "/" << c.region;
    }
}

// The same rule fed from QLocale names: zh-Hans-TW keeps its script against its region, and ms_MY
// turns simplified by region alone.
TEST(LocaleScriptPreference, FromQtLocales) {
    const struct {
        const char* name;
        ScriptPreference expected;
    } cases[] = {
        {"zh_TW", ScriptPreference::traditional},      {"zh_CN", ScriptPreference::simplified},
        {"zh_SG", ScriptPreference::simplified},       {"zh_HK", ScriptPreference::traditional},
        {"en_US", ScriptPreference::traditional},      {"zh-Hans-TW", ScriptPreference::simplified},
        {"zh-Hant-CN", ScriptPreference::traditional}, {"ms_MY", ScriptPreference::simplified},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleScriptPreference::preference(QLocale(QString(c.name))), c.expected)
            << c.name;
    }
}
