/*
 * Checks that OnboardingSamples::forLocalization picks a sample set only for an exact localization
 * code and falls back to English for anything else. It also checks that the texts every set shares
 * are the same whatever the language. Each set gives its primary language's code, label and sample
 * sentences next to their English twins.
 */
#include <gtest/gtest.h>

#include "App/Onboarding/OnboardingSamples.h"

using namespace halvoro;

namespace {

// One row: the localization passed in, the expected primaryLanguageCode, whether a primary
// language other than English is set, and the expected askPrimary sentence.
struct SampleCase {
    const char* localization;
    const char* code;
    bool hasPrimary;
    const char* askPrimary;
};

class SamplesByLanguage : public ::testing::TestWithParam<SampleCase> {};

// Runs once for each row of the Languages instantiation below. Besides the row's own values, it
// checks three shared texts that do not depend on the localization.
TEST_P(SamplesByLanguage, PicksTheSetByExactLocalization) {
    const auto& c = GetParam();
    const auto samples = OnboardingSamples::forLocalization(QString::fromUtf8(c.localization));
    EXPECT_EQ(samples.primaryLanguageCode, QString::fromUtf8(c.code));
    EXPECT_EQ(samples.hasPrimaryLanguage, c.hasPrimary);
    EXPECT_EQ(samples.askPrimary, QString::fromUtf8(c.askPrimary));
    // The shared texts are the same in every set.
    EXPECT_EQ(samples.askAnythingEnglish, QStringLiteral("What is Bitcoin?"));
    EXPECT_EQ(samples.explainDraft,
              QString::fromUtf8("Finding this little caf\xc3\xa9 was pure serendipity."));
    EXPECT_EQ(samples.explainTerm, QStringLiteral("serendipity"));
}

// The first five rows have their own sets. "en" gives English with hasPrimaryLanguage false. The
// rows after the comment show that a bare "zh", a region such as "ja-JP", an unlisted language and
// an empty string all get the same English values.
INSTANTIATE_TEST_SUITE_P(
    Languages, SamplesByLanguage,
    ::testing::Values(
        SampleCase{"zh-Hant", "zh", true, "濃縮咖啡和美式咖啡差在哪裡？"},
        SampleCase{"zh-Hans", "zh", true, "浓缩咖啡和美式咖啡差在哪里？"},
        SampleCase{"ja", "ja", true, "エスプレッソとリストレットの違いは何ですか？"},
        SampleCase{"ko", "ko", true, "에스프레소와 리스트레토의 차이가 뭐예요?"},
        SampleCase{"es", "es", true, "¿Cuál es la diferencia entre un espresso y un ristretto?"},
        SampleCase{"en", "en", false,
                   "What\u2019s the difference between an espresso and a ristretto?"},
        // Only exact codes have sets: a bare "zh", a region or another language is English.
        SampleCase{"zh", "en", false,
                   "What\u2019s the difference between an espresso and a ristretto?"},
        SampleCase{"ja-JP", "en", false,
                   "What\u2019s the difference between an espresso and a ristretto?"},
        SampleCase{"fr", "en", false,
                   "What\u2019s the difference between an espresso and a ristretto?"},
        SampleCase{"", "en", false,
                   "What\u2019s the difference between an espresso and a ristretto?"}));

// With English as the primary language, every primary sample equals its English twin, so a step
// showing both shows the same text twice.
TEST(OnboardingSamples, EnglishSetsEveryPrimaryToItsEnglishTwin) {
    const auto s = OnboardingSamples::forLocalization(QStringLiteral("en"));
    EXPECT_EQ(s.translateReadPrimary, s.translateReadEnglish);
    EXPECT_EQ(s.askPrimary, s.askEnglish);
    EXPECT_EQ(s.askAnythingPrimary, s.askAnythingEnglish);
    EXPECT_EQ(s.explainCommandPrimary, s.explainCommandEnglish);
    EXPECT_EQ(s.primaryLanguageLabel, QStringLiteral("English"));
}

// Both Chinese sets keep the label shown here but differ in script. For example, the dictation
// sample uses 們 in the Hant set and 们 in the Hans set.
TEST(OnboardingSamples, ChineseSetsShareLabelAndCodeButNotTheirScript) {
    const auto hant = OnboardingSamples::forLocalization(QStringLiteral("zh-Hant"));
    const auto hans = OnboardingSamples::forLocalization(QStringLiteral("zh-Hans"));
    EXPECT_EQ(hant.primaryLanguageLabel, QString::fromUtf8("中文"));
    EXPECT_EQ(hans.primaryLanguageLabel, QString::fromUtf8("中文"));
    EXPECT_EQ(hant.dictate,
              QString::fromUtf8("我們 meeting 改到 three PM，記得 update 一下 slides。"));
    EXPECT_EQ(hans.dictate,
              QString::fromUtf8("我们 meeting 改到 three PM，记得 update 一下 slides。"));
    EXPECT_EQ(hans.rewriteCommand,
              QString::fromUtf8("把这段改写成吸睛的病毒式推文：用强而有力的开头、短句，加上一两个 "
                                "emoji 和几个 hashtag。"));
}

}  // namespace
