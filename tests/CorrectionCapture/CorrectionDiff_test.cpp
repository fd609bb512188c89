/*
 * Checks CorrectionDiff from token splitting to JSON. The spans from compute are compared with
 * hand-written lists, and each result must rebuild both inputs: dropping insert spans leaves the
 * original, and dropping delete spans leaves the corrected text. tokenize is checked on line
 * breaks, CJK characters and ideographic space, and compute must treat composed and decomposed
 * accents as equal. jsonString must write compact sorted JSON that fromJson reads back, and it
 * must return nothing for text with unpaired surrogates.
 */
#include <gtest/gtest.h>

#include "CorrectionCapture/CorrectionDiff.h"

using namespace halvoro;
using Op = CorrectionDiff::Op;
using Spans = std::vector<CorrectionDiff::Span>;

namespace {

// Decodes test literals as UTF-8 so that the CJK, kana and emoji cases become the intended
// characters.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Joins the text of every span whose op is not `skip`, which rebuilds one side of the diff.
QString concat(const Spans& spans, Op skip) {
    QString out;
    for (const auto& s : spans) {
        if (s.op != skip) {
            out += s.text;
        }
    }
    return out;
}

}  // namespace

// On a tie the deletion comes first, as with "a b" -> "b a", which gives delete "a ", then equal
// "b", then insert " a". A token that changes, such as "hello" becoming "hello,", is deleted and
// inserted whole.
TEST(CorrectionDiff, ComputesTokenSpansWithDeletionsFirstOnTies) {
    const struct {
        const char* original;
        const char* corrected;
        Spans expected;
    } cases[] = {
        {"", "", {}},
        {"", "a b", {{Op::insert, "a b"}}},
        {"a b", "", {{Op::delete_, "a b"}}},
        {"a b", "a c", {{Op::equal, "a "}, {Op::delete_, "b"}, {Op::insert, "c"}}},
        {"the cat sat",
         "the dog sat",
         {{Op::equal, "the "}, {Op::delete_, "cat"}, {Op::insert, "dog"}, {Op::equal, " sat"}}},
        {"a b", "b a", {{Op::delete_, "a "}, {Op::equal, "b"}, {Op::insert, " a"}}},
        {"ab", "ba", {{Op::delete_, "ab"}, {Op::insert, "ba"}}},
        {"hello world",
         "hello, world",
         {{Op::delete_, "hello"}, {Op::insert, "hello,"}, {Op::equal, " world"}}},
        {"meet at 5pm",
         "meet at 5 pm",
         {{Op::equal, "meet at "}, {Op::delete_, "5pm"}, {Op::insert, "5 pm"}}},
        {"我喜欢猫",
         "我喜欢狗",
         {{Op::equal, u8("我喜欢")}, {Op::delete_, u8("猫")}, {Op::insert, u8("狗")}}},
        {"x/y", "x/z", {{Op::delete_, "x/y"}, {Op::insert, "x/z"}}},
        {"same text", "same text", {{Op::equal, "same text"}}},
        // An emoji sequence is one character inside its word; hiragana stays in words.
        {"ok 👍🏽 done",
         "ok 👍 done",
         {{Op::equal, "ok "},
          {Op::delete_, u8("👍🏽")},
          {Op::insert, u8("👍")},
          {Op::equal, " done"}}},
        {"すし good",
         "すし bad",
         {{Op::equal, u8("すし ")}, {Op::delete_, "good"}, {Op::insert, "bad"}}},
    };
    for (const auto& c : cases) {
        const QString original = u8(c.original);
        const QString corrected = u8(c.corrected);
        const CorrectionDiff diff = CorrectionDiff::compute(original, corrected);
        // Passes each expected text through the same UTF-8 decoding as the inputs, so both sides
        // are built alike.
        Spans expected = c.expected;
        for (auto& s : expected) {
            s.text = u8(s.text.toUtf8().constData());
        }
        EXPECT_EQ(diff.spans, expected) << c.original << " -> " << c.corrected;
        EXPECT_EQ(diff.algorithm, "token-lcs-v1");
        // For "a b" -> "a c", skipping the insert "c" leaves "a " + "b", and skipping the delete
        // "b" leaves "a " + "c".
        EXPECT_EQ(concat(diff.spans, Op::insert), original);
        EXPECT_EQ(concat(diff.spans, Op::delete_), corrected);
    }
}

// "\r\n" stays one token, each CJK character and CJK punctuation mark is its own token, and the
// ideographic space U+3000 splits words like an ordinary space.
TEST(CorrectionDiff, TokensSplitOnWhitespaceAndCJKAndKeepCrLfTogether) {
    EXPECT_EQ(CorrectionDiff::tokenize(u8("one\r\ntwo")),
              (std::vector<QString>{"one", "\r\n", "two"}));
    EXPECT_EQ(CorrectionDiff::tokenize(u8("今天，好")),
              (std::vector<QString>{u8("今"), u8("天"), u8("，"), u8("好")}));  // U+FF0C is not CJK
    EXPECT_EQ(CorrectionDiff::tokenize(u8("a\u3000b。")),
              (std::vector<QString>{"a", u8("\u3000"), "b", u8("。")}));
}

// The result is one equal span, and its text is the original's composed form, not the corrected
// decomposed one.
TEST(CorrectionDiff, CanonicallyEquivalentTokensAreEqual) {
    const QString composed = u8("caf\u00e9 time");
    const QString decomposed = u8("cafe\u0301 time");
    const CorrectionDiff diff = CorrectionDiff::compute(composed, decomposed);
    ASSERT_EQ(diff.spans.size(), 1u);
    EXPECT_EQ(diff.spans[0].op, Op::equal);
    EXPECT_EQ(diff.spans[0].text, composed);  // the original's text
}

TEST(CorrectionDiff, JsonIsCompactSortedAndLeavesSolidusAndUnicodeAlone) {
    const auto json =
        CorrectionDiff::jsonString(CorrectionDiff::compute(u"the text here", u"the data here"));
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, R"({"algorithm":"token-lcs-v1","spans":[{"op":"equal","text":"the "},)"
                     R"({"op":"delete","text":"text"},{"op":"insert","text":"data"},)"
                     R"({"op":"equal","text":" here"}]})");
    EXPECT_EQ(*CorrectionDiff::jsonString(CorrectionDiff::compute(u"", u"")),
              R"({"algorithm":"token-lcs-v1","spans":[]})");

    const CorrectionDiff tricky{{{Op::equal, u8("x/y \"q\" \\ é\n\x01")}}, "token-lcs-v1"};
    const auto trickyJson = CorrectionDiff::jsonString(tricky);
    ASSERT_TRUE(trickyJson);
    EXPECT_EQ(
        *trickyJson,
        u8(R"({"algorithm":"token-lcs-v1","spans":[{"op":"equal","text":"x/y \"q\" \\ é\n\u0001"}]})"));
    EXPECT_EQ(CorrectionDiff::fromJson(trickyJson->toUtf8()), tricky);

    // A lone surrogate half, whether in a span's text or in the algorithm name, makes jsonString
    // return an empty optional.
    const CorrectionDiff broken{{{Op::insert, QString(QChar(0xD800))}}, "token-lcs-v1"};
    EXPECT_FALSE(CorrectionDiff::jsonString(broken).has_value());
    const CorrectionDiff brokenName{{}, QString(QChar(0xD8DD))};
    EXPECT_FALSE(CorrectionDiff::jsonString(brokenName).has_value());
}

// fromJson must refuse an unknown op, a span without text, a missing algorithm, and input that is
// not JSON.
TEST(CorrectionDiff, DecodingRejectsUnknownOpsAndMissingKeys) {
    for (const char* bad : {R"({"algorithm":"token-lcs-v1","spans":[{"op":"replace","text":"x"}]})",
                            R"({"algorithm":"token-lcs-v1","spans":[{"op":"equal"}]})",
                            R"({"spans":[]})", "not json"}) {
        EXPECT_FALSE(CorrectionDiff::fromJson(bad).has_value()) << bad;
    }
}
