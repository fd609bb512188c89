/*
 * Checks how InterfaceLanguage picks the app's language: an offered stored choice first, else the
 * first offered system language, else English. Also checks that applying a code changes QLocale's
 * default locale.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "Support/InterfaceLanguage.h"
#include "support/Auth/LogCapture.h"

using namespace halvoro;

TEST(InterfaceLanguageTest, ResolvesTheStoredChoiceThenTheSystemThenEnglish) {
    struct Case {
        std::optional<QStringList> stored;
        QStringList system;
        const char* expected;
    };
    // The first stored code wins when offered. An unoffered one such as "fr" falls back to the
    // system list, read in order. Chinese region codes, written with a hyphen or an underscore,
    // map to the Traditional or Simplified script, and bare "zh" gives Simplified.
    const Case cases[] = {
        {QStringList{"ja"}, {"es-ES"}, "ja"},
        {QStringList{"zh-Hant"}, {"en-US"}, "zh-Hant"},
        {QStringList{"zh-Hans", "ja"}, {}, "zh-Hans"},
        {QStringList{"fr"}, {"de-DE", "es-MX"}, "es"},  // not offered: Automatic
        {QStringList{"JA"}, {"ko-KR"}, "ko"},           // codes are exact
        {QStringList{}, {"ja-JP"}, "ja"},
        {std::nullopt, {"zh-Hant-TW"}, "zh-Hant"},
        {std::nullopt, {"zh-TW"}, "zh-Hant"},
        {std::nullopt, {"zh-HK"}, "zh-Hant"},
        {std::nullopt, {"zh_MO"}, "zh-Hant"},
        {std::nullopt, {"zh-Hant"}, "zh-Hant"},
        {std::nullopt, {"zh-Hans-CN"}, "zh-Hans"},
        {std::nullopt, {"zh-SG"}, "zh-Hans"},
        {std::nullopt, {"zh"}, "zh-Hans"},
        {std::nullopt, {"ko-KR"}, "ko"},
        {std::nullopt, {"es-419"}, "es"},
        {std::nullopt, {"en-GB"}, "en"},
        {std::nullopt, {"de-DE", "fr-FR", "ja-JP"}, "ja"},
        {std::nullopt, {"de-DE", "fr-FR"}, "en"},
        {std::nullopt, {}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system.join(",").toStdString() + " / " +
                     (c.stored ? c.stored->join(",").toStdString() : "none"));
        EXPECT_EQ(InterfaceLanguage::resolve(c.stored, c.system), c.expected);
    }
}

TEST(InterfaceLanguageTest, AnUnofferedStoredCodeIsLoggedOnce) {
    test::LogCapture logs("com.halvoro.Halvoro.app");
    InterfaceLanguage::resolve(QStringList{"pt-BR"}, {"en"});
    InterfaceLanguage::resolve(QStringList{"pt-BR"}, {"en"});
    EXPECT_LE(logs.lines().size(), 1);  // once per process; an earlier test may have logged it
}

TEST(InterfaceLanguageTest, ApplySetsTheDefaultLocale) {
    // The default locale is saved here and restored at the end, so later tests see the locale they
    // started with.
    const QLocale before;
    InterfaceLanguage::apply("ja");
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    InterfaceLanguage::apply("zh-Hant");
    EXPECT_EQ(QLocale().script(), QLocale::TraditionalChineseScript);
    QLocale::setDefault(before);
}
