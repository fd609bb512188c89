/*
 * Tests the pure helpers that build a cleanup request: tone parsing and resolution, choosing the
 * dominant language, joining transcript pieces, and encoding and decoding CleanupRequestBody as
 * produced by CleanupRequestContext::makeBody. The tables pin exact matching throughout: case and
 * whitespace are never normalised, except where Transcript::join trims.
 */
#include <gtest/gtest.h>

#include "EventPrinters.h"
#include "LLM/CleanupRequestContext.h"
#include "LLM/DominantLanguage.h"
#include "LLM/Tone.h"
#include "LLM/Transcript.h"

using namespace halvoro;

TEST(Tone, RawValuesAreExact) {
    EXPECT_EQ(parseTone(u"formal"), Tone::formal);
    EXPECT_EQ(parseTone(u"casual"), Tone::casual);
    // parseTone takes only exact raw values: "auto" is not a tone, and a different case or leading
    // space rejects the value.
    for (const char* raw : {"auto", "", "Formal", " neutral"}) {
        EXPECT_EQ(parseTone(QString(raw)), std::nullopt) << raw;
    }
    EXPECT_EQ(toRaw(Tone::neutral), "neutral");
    // The built-in per-app tone table has 19 entries.
    EXPECT_EQ(toneAppDefaults().size(), 19u);
}

// Resolution order: a per-app override, then the global setting, then the built-in app table, then
// neutral. An override or global value that does not parse, such as "auto" or a differently cased
// name, is passed over rather than rejected.
TEST(Tone, ResolveAppliesOverrideThenGlobalThenTableThenNeutral) {
    const QString mail = "com.apple.mail";
    const struct {
        const char* name;
        std::optional<QString> bundle;
        QMap<QString, QString> overrides;
        QString global;
        Tone expected;
    } cases[] = {
        {"nothing known", std::nullopt, {}, "auto", Tone::neutral},
        {"table", mail, {}, "auto", Tone::formal},
        {"global beats table", mail, {}, "casual", Tone::casual},
        {"override beats global", mail, {{mail, "neutral"}}, "casual", Tone::neutral},
        {"override auto passed over", mail, {{mail, "auto"}}, "auto", Tone::formal},
        {"override in other case passed over", mail, {{mail, "Casual"}}, "auto", Tone::formal},
        {"global in other case passed over", mail, {}, "CASUAL", Tone::formal},
        {"override of another app",
         mail,
         {{"net.whatsapp.WhatsApp", "casual"}},
         "auto",
         Tone::formal},
        {"no bundle ignores overrides", std::nullopt, {{"", "casual"}}, "auto", Tone::neutral},
        {"bundle in other case has no row", "com.apple.Mail", {}, "auto", Tone::neutral},
        {"table casual", "com.apple.MobileSMS", {}, "auto", Tone::casual},
        {"global without bundle", std::nullopt, {}, "formal", Tone::formal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveTone(c.bundle, c.overrides, c.global), c.expected) << c.name;
    }
}

TEST(DominantLanguage, CountsExactCodes) {
    // An empty list gives "en"; the empty string counts as a code like any other.
    EXPECT_EQ(dominantLanguage({}), "en");
    EXPECT_EQ(dominantLanguage({"de", "en", "de"}), "de");
    EXPECT_EQ(dominantLanguage({""}), "");
    // Codes are counted as written: "EN" twice beats "en" once.
    EXPECT_EQ(dominantLanguage({"en", "EN", "EN"}), "EN");
    // zh appears three times against two for en.
    EXPECT_EQ(dominantLanguage({"zh", "en", "en", "zh", "zh"}), "zh");
}

TEST(Transcript, JoinsWithoutSeparatorAndTrims) {
    EXPECT_EQ(Transcript::join({}), "");
    EXPECT_EQ(Transcript::join({" \n", "\t "}), "");
    // Pieces are concatenated as-is, then the whole is trimmed: " Hello" + " world " + the
    // ideographic space gives "Hello world".
    EXPECT_EQ(Transcript::join({" Hello", " world ", "\u3000"}), "Hello world");
}

// The WhatsApp bundle maps to casual through the app table, and the language is the dominant "de".
// The transcript is not trimmed; dictionary order and duplicates are kept; keys come out sorted
// and compact.
TEST(CleanupRequestBody, EncodesCompactlyWithSortedKeys) {
    CleanupRequestContext context{"net.whatsapp.WhatsApp",
                                  {"de", "en", "de"},
                                  {"Halvoro", "Zürich", "Halvoro"},
                                  "simplified"};
    const CleanupRequestBody body = context.makeBody("  hi \"there\"\n", std::nullopt);
    EXPECT_EQ(
        body.toJson(),
        QString::fromUtf8(
            R"({"dictionary":["Halvoro","Zürich","Halvoro"],"language":"de",)"
            R"("scriptPreference":"simplified","tone":"casual","transcript":"  hi \"there\"\n"})")
            .toUtf8());
    // Decoding the encoded JSON gives back an equal body.
    EXPECT_EQ(CleanupRequestBody::fromJson(body.toJson()), body);

    // A default context encodes an empty dictionary, "en" and an empty script preference; an
    // explicit tone is used as given.
    const CleanupRequestBody plain = CleanupRequestContext{}.makeBody("x", Tone::formal);
    EXPECT_EQ(plain.toJson(),
              R"({"dictionary":[],"language":"en","scriptPreference":"","tone":"formal",)"
              R"("transcript":"x"})");
    // With no bundle and no explicit tone the result is neutral.
    EXPECT_EQ(CleanupRequestContext{}.makeBody("x", std::nullopt).tone, "neutral");
}

TEST(CleanupRequestBody, DecodingNeedsEveryKey) {
    // A missing transcript key fails the whole decode.
    EXPECT_EQ(CleanupRequestBody::fromJson(
                  R"({"dictionary":[],"language":"en","scriptPreference":"s","tone":"formal"})"),
              std::nullopt);
    // Unknown keys such as "extra" are ignored.
    EXPECT_EQ(CleanupRequestBody::fromJson(R"({"dictionary":[],"language":"en",)"
                                           R"("scriptPreference":"s","tone":"formal",)"
                                           R"("transcript":"t","extra":1})"),
              (CleanupRequestBody{"t", "formal", "en", {}, "s"}));
}
