/*
 * Tests how AppPreferences reads and writes settings in a UserDefaults store. Each test builds its
 * own empty store so values do not leak between cases, except the last, which uses the shared
 * standard store and removes what it set. Readers fall back to a per-key default whenever the
 * stored value is missing or of the wrong kind. Setters write plain forms: raw-value strings,
 * booleans, lists, maps and numbers. A few keys add rules of their own: clamping for the answer
 * panel size, trimming and mirroring for the interface language, and write-once seeding for the
 * script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QVariantList>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"

using namespace halvoro;
namespace P = AppPreferences;

// A default-constructed store holds no keys, so every reader here takes its fallback path.
TEST(AppPreferences, EmptyStoreReadsEveryDefault) {
    const UserDefaults store;
    EXPECT_EQ(P::scriptPreference(store), P::ScriptPreference::simplified);
    EXPECT_FALSE(P::indicatorShowsTranscript(store));
    EXPECT_EQ(P::waveformStyle(store), P::WaveformStyle::violet);
    EXPECT_EQ(P::indicatorPosition(store), P::IndicatorPosition::bottomCenter);
    EXPECT_EQ(P::answerPanelAppearance(store), P::AnswerPanelAppearance::automatic);
    EXPECT_EQ(P::appTheme(store), P::AppTheme::koi);
    EXPECT_EQ(P::answerPanelSize(store), QSizeF(560, 360));
    EXPECT_FALSE(P::transcriptRetention(store));
    EXPECT_EQ(P::languageHints(store), (QStringList{"zh", "en"}));
    // configuredLanguageHints reports what was stored, unlike languageHints, which substitutes zh
    // and en when nothing usable is there.
    EXPECT_TRUE(P::configuredLanguageHints(store).isEmpty());
    EXPECT_EQ(P::activationMode(store), HotkeyActivationMode::tapToToggle);
    EXPECT_EQ(P::translationTargetLanguage(store), "");
    EXPECT_FALSE(P::polishedPhrasing(store));
    EXPECT_EQ(P::styleNotes(store), "");
    EXPECT_EQ(P::toneOverride(store), "auto");
    EXPECT_TRUE(P::showInDock(store));
    EXPECT_TRUE(P::appToneOverrides(store).isEmpty());
    EXPECT_EQ(P::interfaceLanguage(store), "");
    EXPECT_EQ(P::onboardingCompletedVersion(store), 0);
    EXPECT_EQ(P::updateNoticeAnsweredAt(store), 0);
    EXPECT_EQ(P::currentOnboardingVersion, 2);
    EXPECT_STREQ(P::appThemeKey, "appTheme");
}

// Stored values of an unexpected kind read as the key's default, each by its own rule.
TEST(AppPreferences, UnexpectedStoredValuesReadAsDefaults) {
    // Each case stores one raw QVariant under one key and carries a predicate that is true only
    // when the matching reader returns that key's default.
    struct Case {
        const char* name;
        const char* key;
        QVariant stored;
        std::function<bool(const UserDefaults&)> readsAsDefault;
    };
    const Case cases[] = {
        {"script in the wrong case", "scriptPreference", "Traditional",
         [](auto& s) { return P::scriptPreference(s) == P::ScriptPreference::simplified; }},
        {"script as a number", "scriptPreference", 1,
         [](auto& s) { return P::scriptPreference(s) == P::ScriptPreference::simplified; }},
        {"unknown theme", "appTheme", "dark",
         [](auto& s) { return P::appTheme(s) == P::AppTheme::koi; }},
        {"unknown mode", "activationMode", "hold",
         [](auto& s) { return P::activationMode(s) == HotkeyActivationMode::tapToToggle; }},
        {"unknown waveform", "waveformStyle", "mono",
         [](auto& s) { return P::waveformStyle(s) == P::WaveformStyle::violet; }},
        {"unknown position", "indicatorPosition", "top",
         [](auto& s) { return P::indicatorPosition(s) == P::IndicatorPosition::bottomCenter; }},
        {"unknown appearance", "answerPanelAppearance", "Dark",
         [](auto& s) {
             return P::answerPanelAppearance(s) == P::AnswerPanelAppearance::automatic;
         }},
        {"Dock as a string", "showInDock", "false", [](auto& s) { return P::showInDock(s); }},
        {"Dock as a number", "showInDock", 0, [](auto& s) { return P::showInDock(s); }},
        {"transcript flag as a string", "indicatorShowsTranscript", "true",
         [](auto& s) { return !P::indicatorShowsTranscript(s); }},
        {"empty hints", "languageHints", QStringList{},
         [](auto& s) {
             return P::languageHints(s) == QStringList{"zh", "en"};
         }},
        {"hints with a number", "languageHints", QVariantList{"en", 3},
         [](auto& s) {
             return P::languageHints(s) == QStringList{"zh", "en"};
         }},
        {"hints as a string", "languageHints", "en",
         [](auto& s) {
             return P::languageHints(s) == QStringList{"zh", "en"};
         }},
        {"empty tone", "toneOverride", "", [](auto& s) { return P::toneOverride(s) == "auto"; }},
        {"tone map with a number", "appToneOverrides",
         QVariantMap{{"com.a", "casual"}, {"com.b", 2}},
         [](auto& s) { return P::appToneOverrides(s).isEmpty(); }},
        {"tone map as a list", "appToneOverrides", QVariantList{"casual"},
         [](auto& s) { return P::appToneOverrides(s).isEmpty(); }},
        {"notes as data", "styleNotes", QByteArray("x"),
         [](auto& s) { return P::styleNotes(s).isEmpty(); }},
        {"marker as text", "onboardingCompletedVersion", "two",
         [](auto& s) { return P::onboardingCompletedVersion(s) == 0; }},
    };
    // A fresh store per case keeps each stored value from affecting the next case's read.
    for (const Case& c : cases) {
        UserDefaults store;
        store.setObject(c.key, c.stored);
        EXPECT_TRUE(c.readsAsDefault(store)) << c.name;
    }
}

TEST(AppPreferences, StoredValuesReadBackThroughTheirRules) {
    UserDefaults store;
    P::setScriptPreference(P::ScriptPreference::traditional, store);
    P::setWaveformStyle(P::WaveformStyle::monochrome, store);
    P::setIndicatorPosition(P::IndicatorPosition::nearCursor, store);
    P::setAnswerPanelAppearance(P::AnswerPanelAppearance::light, store);
    P::setAppTheme(P::AppTheme::classic, store);
    P::setActivationMode(HotkeyActivationMode::holdToTalk, store);
    P::setIndicatorShowsTranscript(true, store);
    P::setShowInDock(false, store);
    P::setTranscriptRetention(true, store);
    P::setPolishedPhrasing(true, store);
    P::setLanguageHints({"ja", "ko"}, store);
    // These setters keep the text as given. The reads below show that padding and a lone space
    // survive, whereas an empty tone reads as auto.
    P::setTranslationTargetLanguage(" de ", store);
    P::setStyleNotes("  Short sentences.\n", store);
    P::setToneOverride(" ", store);
    P::setAppToneOverrides({{"com.apple.mail", "formal"}}, store);
    P::setOnboardingCompletedVersion(P::currentOnboardingVersion, store);
    P::setUpdateNoticeAnsweredAt(1'700'000'000, store);

    // Stored forms: raw-value strings, real booleans, a string list and a string map.
    EXPECT_EQ(store.string("scriptPreference"), "traditional");
    EXPECT_EQ(store.string("answerPanelAppearance"), "light");
    EXPECT_EQ(store.string("activationMode"), "holdToTalk");
    EXPECT_EQ(store.storedBool("showInDock"), false);
    EXPECT_EQ(store.stringList("languageHints"), (QStringList{"ja", "ko"}));
    EXPECT_EQ(store.dictionary("appToneOverrides"), (QVariantMap{{"com.apple.mail", "formal"}}));
    EXPECT_EQ(store.integer("updateNoticeAnsweredAt"), 1'700'000'000);

    EXPECT_EQ(P::scriptPreference(store), P::ScriptPreference::traditional);
    EXPECT_EQ(P::waveformStyle(store), P::WaveformStyle::monochrome);
    EXPECT_EQ(P::indicatorPosition(store), P::IndicatorPosition::nearCursor);
    EXPECT_EQ(P::answerPanelAppearance(store), P::AnswerPanelAppearance::light);
    EXPECT_EQ(P::appTheme(store), P::AppTheme::classic);
    EXPECT_EQ(P::activationMode(store), HotkeyActivationMode::holdToTalk);
    EXPECT_TRUE(P::indicatorShowsTranscript(store));
    EXPECT_FALSE(P::showInDock(store));
    EXPECT_TRUE(P::transcriptRetention(store));
    EXPECT_TRUE(P::polishedPhrasing(store));
    EXPECT_EQ(P::languageHints(store), (QStringList{"ja", "ko"}));
    EXPECT_EQ(P::translationTargetLanguage(store), " de ");  // strings are not trimmed
    EXPECT_EQ(P::styleNotes(store), "  Short sentences.\n");
    EXPECT_EQ(P::toneOverride(store), " ");
    EXPECT_EQ(P::appToneOverrides(store), (QMap<QString, QString>{{"com.apple.mail", "formal"}}));
    EXPECT_EQ(P::onboardingCompletedVersion(store), 2);
    EXPECT_EQ(P::updateNoticeAnsweredAt(store), 1'700'000'000);

    // An empty hints list is stored as such: the configured count sees it, the hints don't.
    P::setLanguageHints({}, store);
    EXPECT_EQ(store.stringList("languageHints"), QStringList{});
    EXPECT_TRUE(P::configuredLanguageHints(store).isEmpty());
    EXPECT_EQ(P::languageHints(store), (QStringList{"zh", "en"}));
}

// These three keys coerce numbers: 1 reads true, 0 reads false, and the double 2.0 reads as the
// integer 2. This is unlike showInDock above, which ignores a number.
TEST(AppPreferences, CoercingFlagsAcceptNumbers) {
    UserDefaults store;
    store.setInteger("transcriptRetention", 1);
    store.setInteger("polishedPhrasing", 0);
    store.setDouble("onboardingCompletedVersion", 2.0);
    EXPECT_TRUE(P::transcriptRetention(store));
    EXPECT_FALSE(P::polishedPhrasing(store));
    EXPECT_EQ(P::onboardingCompletedVersion(store), 2);
}

// From the cases, a missing, zero, negative or non-numeric dimension resets the whole size to the
// default 560 by 360. Valid numbers are clamped per dimension: width into 560 to 1100 and height
// into 360 to 820.
TEST(AppPreferences, AnswerPanelSizeIsClampedOnReadAndWrite) {
    const struct {
        QVariant width, height;
        QSizeF read;
    } reads[] = {
        {2000.0, 100.0, {1100, 360}},
        {0.0, 500.0, {560, 360}},
        {QVariant(), 500.0, {560, 360}},
        {700.0, -1.0, {560, 360}},
        {800.0, 600.0, {800, 600}},
        {"900", "700", {900, 700}},  // the double accessor reads numeric strings
        {"wide", 700.0, {560, 360}},
    };
    for (const auto& c : reads) {
        UserDefaults store;
        // An invalid QVariant stands for a missing width, so the key is left unset rather than
        // stored as an empty value.
        if (c.width.isValid()) {
            store.setObject("answerPanelWidth", c.width);
        }
        store.setObject("answerPanelHeight", c.height);
        EXPECT_EQ(P::answerPanelSize(store), c.read) << c.width.toString().toStdString();
    }

    UserDefaults store;
    // The write clamps before storing: width 400 rises to 560 and height 900 falls to 820, both
    // stored as doubles.
    P::setAnswerPanelSize(400, 900, store);
    EXPECT_EQ(store.object("answerPanelWidth"), QVariant(560.0));
    EXPECT_EQ(store.object("answerPanelHeight"), QVariant(820.0));
    // A NaN width is written so that it reads back as 560, and the valid height 500 is kept rather
    // than the whole size resetting as in the read cases.
    P::setAnswerPanelSize(std::nan(""), 500, store);
    EXPECT_EQ(P::answerPanelSize(store), QSizeF(560, 500));
}

// Setting trims the text and also writes it as the single entry of AppleLanguages. Blank text
// removes both keys instead of storing an empty string.
TEST(AppPreferences, InterfaceLanguageIsTrimmedAndMirroredForTheStartUpLanguage) {
    UserDefaults store;
    P::setInterfaceLanguage("  ja \n", store);
    EXPECT_EQ(store.string("interfaceLanguage"), "ja");
    EXPECT_EQ(store.stringList("AppleLanguages"), QStringList{"ja"});
    EXPECT_EQ(P::interfaceLanguage(store), "ja");

    P::setInterfaceLanguage(" \t", store);
    EXPECT_FALSE(store.contains("interfaceLanguage"));
    EXPECT_FALSE(store.contains("AppleLanguages"));
    EXPECT_EQ(P::interfaceLanguage(store), "");

    // The reader trims too, so a value written directly, without the setter, still comes back as
    // zh-Hant.
    store.setString("interfaceLanguage", " zh-Hant\n");
    EXPECT_EQ(P::interfaceLanguage(store), "zh-Hant");

    EXPECT_EQ(P::appleLanguagesValue(" es "), QStringList{"es"});
    // The ideographic space counts as whitespace, so text made only of it yields no AppleLanguages
    // value.
    EXPECT_EQ(P::appleLanguagesValue("\u3000"), std::nullopt);
}

// Seeding writes only when the key is absent: zh_TW stores traditional, a later zh_CN leaves it
// alone, and zh_CN on an empty store stores simplified.
TEST(AppPreferences, SeedingWritesTheLocaleScriptOnlyWhenNothingIsStored) {
    UserDefaults store;
    P::seedScriptPreference(QLocale("zh_TW"), store);
    EXPECT_EQ(store.string("scriptPreference"), "traditional");
    P::seedScriptPreference(QLocale("zh_CN"), store);
    EXPECT_EQ(store.string("scriptPreference"), "traditional");

    UserDefaults chosen;
    // A stored value that is present but unparseable still blocks seeding, and the reader then
    // falls back to simplified.
    chosen.setString("scriptPreference", "bogus");
    P::seedScriptPreference(QLocale("zh_TW"), chosen);
    EXPECT_EQ(chosen.string("scriptPreference"), "bogus");
    EXPECT_EQ(P::scriptPreference(chosen), P::ScriptPreference::simplified);

    UserDefaults mainland;
    P::seedScriptPreference(QLocale("zh_CN"), mainland);
    EXPECT_EQ(mainland.string("scriptPreference"), "simplified");
}

// The overloads without a store argument read UserDefaults::standard(). The keys are removed
// afterwards, and appTheme then reads its default koi again.
TEST(AppPreferences, StandardFormsReadTheStandardStore) {
    UserDefaults& standard = UserDefaults::standard();
    P::setAppTheme(P::AppTheme::classic, standard);
    P::setStyleNotes("from standard", standard);
    EXPECT_EQ(P::appTheme(), P::AppTheme::classic);
    EXPECT_EQ(P::styleNotes(), "from standard");
    standard.remove("appTheme");
    standard.remove("styleNotes");
    EXPECT_EQ(P::appTheme(), P::AppTheme::koi);
}
