/*
 * Tests the fixed language catalogues and the parsing around them. It covers the order and names
 * of the supported languages, the six interface languages, the Soniox code set, code syntax,
 * parsing of hint lists and the recording indicator's label. As the cases show, lookups and set
 * membership are exact and case-sensitive.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Support/ActionIndicatorLabel.h"
#include "Support/InterfaceLanguages.h"
#include "Support/LanguageCode.h"
#include "Support/LanguageHints.h"
#include "Support/SonioxLanguages.h"
#include "Support/SupportedLanguages.h"

using namespace halvoro;

TEST(SupportedLanguages, CatalogueOrderAndNames) {
    const auto& all = SupportedLanguages::all();
    QStringList codes;
    for (const auto& language : all) {
        codes << language.code;
    }
    // The position of each code matters, since the checks below index the list at 1, 13 and 35.
    EXPECT_EQ(codes.join(' '),
              "en zh ja ko es fr de it pt ru ar hi id vi th nl pl tr uk sv da no fi cs el he ro "
              "hu ms bg hr ca tl sk sl sr et lt lv fa bn af");
    EXPECT_EQ(all[1], (SupportedLanguage{"zh", "Chinese", QString::fromUtf8("中文")}));
    EXPECT_EQ(all[13], (SupportedLanguage{"vi", "Vietnamese", QString::fromUtf8("Tiếng Việt")}));
    EXPECT_EQ(all[35], (SupportedLanguage{"sr", "Serbian", QString::fromUtf8("Српски")}));
}

TEST(SupportedLanguages, LookupIsExact) {
    EXPECT_EQ(SupportedLanguages::language(u"en")->englishName, "English");
    EXPECT_EQ(SupportedLanguages::language(u"af")->nativeName, "Afrikaans");
    // There is no case folding, trimming or fallback from a script subtag, so each of these finds
    // nothing.
    for (QStringView missing : {u"EN", u"en ", u"zh-Hans", u""}) {
        EXPECT_FALSE(SupportedLanguages::language(missing).has_value())
            << missing.toString().toStdString();
    }
}

TEST(InterfaceLanguages, SixLanguagesWithTheirCodes) {
    QStringList codes;
    for (const auto& language : InterfaceLanguages::all()) {
        codes << language.code;
    }
    EXPECT_EQ(codes, (QStringList{"en", "zh-Hant", "zh-Hans", "ja", "ko", "es"}));
    EXPECT_EQ(InterfaceLanguages::all()[1].nativeName, QString::fromUtf8("繁體中文"));
    EXPECT_EQ(InterfaceLanguages::all()[2].englishName, "Simplified Chinese");
    // codes() holds the same six codes as all(), as a set.
    EXPECT_EQ(InterfaceLanguages::codes(), QSet<QString>(codes.begin(), codes.end()));
}

TEST(SonioxLanguages, SixtyExactCodes) {
    EXPECT_EQ(SonioxLanguages::codes().size(), 60);
    EXPECT_TRUE(SonioxLanguages::codes().contains("cy"));
    EXPECT_FALSE(SonioxLanguages::codes().contains("CY"));
}

TEST(LanguageCode, Syntax) {
    const struct {
        const char* text;
        // From the cases, a valid code is two or three lower-case letters, optionally followed by
        // one hyphen and a subtag of two to eight letters or digits. A second subtag, an
        // underscore or surrounding spaces make it invalid.
        bool valid;
    } cases[] = {
        {"en", true},          {"yue", true},         {"zh-Hant", true}, {"pt-BR", true},
        {"sr-Latn1234", true}, {"EN", false},         {"e", false},      {"english", false},
        {"zh-", false},        {"zh-Hant-TW", false}, {" en", false},    {"en ", false},
        {"", false},           {"zh-a", false},       {"zh_TW", false},  {"zh-abcdefgh", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageCode::isValid(QString::fromUtf8(c.text)), c.valid) << c.text;
    }
}

TEST(LanguageHints, ParseSplitsLowerCasesAndDeduplicates) {
    const struct {
        const char* text;
        QStringList codes;
    } cases[] = {
        {"EN, zh  ja,,en", {"en", "zh", "ja"}},
        {"", {}},
        {" , ,, ", {}},
        {"de\nfr\tIT\u3000es", {"de", "fr", "it", "es"}},
        {"zh-Hant,ZH-hant", {"zh-hant"}},
        {"xx", {"xx"}},  // not validated
    };
    // Commas, whitespace and the ideographic space all separate codes. Empty pieces are dropped,
    // codes are lower-cased and later duplicates removed, keeping first-seen order, with no check
    // that a code exists.
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageHints::parse(QString::fromUtf8(c.text)), c.codes) << c.text;
    }
    EXPECT_EQ(LanguageHints::format({"en", "zh"}), "en, zh");
    EXPECT_EQ(LanguageHints::format({}), "");
    EXPECT_EQ(LanguageHints::defaultHints(), (QStringList{"zh", "en"}));
}

TEST(IndicatorLabel, PerActionAndTranslationTarget) {
    const struct {
        ActionKind action;
        const char* target;
        const char* label;
    } cases[] = {
        {ActionKind::dictate, "ja", "Dictation"},
        {ActionKind::ask, "", "Ask"},
        {ActionKind::polish, "", "Polishing…"},
        {ActionKind::translate, "  ja \n", "Translate → Japanese"},
        {ActionKind::translate, " xx-YY ", "Translate → xx-YY"},
        {ActionKind::translate, "JA", "Translate → JA"},
        {ActionKind::translate, "", "Translate"},
        {ActionKind::translate, " \t ", "Translate"},
    };
    // Only translate uses the target, which is trimmed first. A known code becomes its English
    // name, an unknown or wrongly cased code is shown as trimmed, and a blank target leaves plain
    // Translate.
    for (const auto& c : cases) {
        EXPECT_EQ(indicatorLabel(c.action, QString::fromUtf8(c.target)), QString::fromUtf8(c.label))
            << c.target;
    }
}
