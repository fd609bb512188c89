/*
 * Checks the Unicode text helpers. It covers trimming by character category, canonical
 * equivalence, and prefix and suffix tests that respect grapheme clusters. It also covers
 * locale-free lowercasing, grapheme counting, splitting, boundaries and prefixes, and the
 * ICU-syntax regex wrapper. Cases include empty input, combining marks, joined emoji sequences,
 * flags and surrogate pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Support/GraphemeBoundaryTest.h"
#include "Support/Graphemes.h"
#include "Support/IcuRegex.h"
#include "Support/Text.h"

using namespace halvoro;

// Both ends lose category Z characters, ASCII controls such as tab, vertical tab, form feed, CR
// and LF, and NEL; inner spaces and format characters like ZWSP stay.
TEST(Text, TrimRemovesCategoryZControlRangeAndNel) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {"  hello \n", "hello"},
        {QString::fromUtf8("\u00a0\u3000x\u2028\u0085"), "x"},  // NBSP, ideographic space, LS, NEL
        {"\t\v\f\rword\r\n", "word"},
        {QString::fromUtf8("\u200bx"), QString::fromUtf8("\u200bx")},  // ZWSP is Cf, not Z
        {"", ""},
        {" \n\t ", ""},
        {QString::fromUtf8(" a b "), "a b"},
        {QString::fromUtf8("😀 "), QString::fromUtf8("😀")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::trim(c.input), c.expected) << c.input.toStdString();
    }
    // isBlank holds for text made only of trimmable characters, here an em space and a newline.
    EXPECT_TRUE(Text::isBlank(QString::fromUtf8("\u2003\n")));
}

TEST(Text, CanonicalEquivalenceAndAffixesOnClusterBoundaries) {
    const QString composed = QString::fromUtf8("caf\u00e9");
    const QString decomposed = QString::fromUtf8("cafe\u0301");
    // A precomposed é and e plus a combining acute compare equal; letter case still makes strings
    // differ.
    EXPECT_TRUE(Text::canonicallyEqual(composed, decomposed));
    EXPECT_FALSE(Text::canonicallyEqual(u"Cafe", u"cafe"));

    EXPECT_TRUE(Text::hasCanonicalSuffix(QString::fromUtf8("Hello cafe\u0301"), composed));
    EXPECT_TRUE(Text::hasCanonicalPrefix(decomposed + " au lait", composed));
    // "cafe" is a UTF-16 prefix of "café" decomposed, but not on a cluster boundary.
    EXPECT_FALSE(Text::hasCanonicalPrefix(decomposed, u"cafe"));
    // A suffix longer than the text fails, and an empty suffix matches.
    EXPECT_FALSE(Text::hasCanonicalSuffix(u"abc", u"abcd"));
    EXPECT_TRUE(Text::hasCanonicalSuffix(u"abc", u""));
    // A flag emoji is one cluster: half of it is no suffix.
    EXPECT_FALSE(Text::hasCanonicalSuffix(QString::fromUtf8("x🇩🇪"), QString::fromUtf8("🇪")));
}

TEST(Text, LowercasingIsFullUnicodeAndLocaleIndependent) {
    EXPECT_EQ(Text::lowercased(QString::fromUtf8("ÄRGER")), QString::fromUtf8("ärger"));
    EXPECT_EQ(Text::lowercased(u"TITLE"), "title");  // no Turkish dotless i
    EXPECT_EQ(Text::lowercased(QString::fromUtf8("İ")), QString::fromUtf8("i\u0307"));
}

// The family emoji joined by zero-width joiners is one cluster, two regional-indicator pairs are
// two flags, and CR LF counts as one.
TEST(Graphemes, CountsUserPerceivedCharacters) {
    const struct {
        QString text;
        qsizetype clusters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {QString::fromUtf8("cafe\u0301"), 4},
        {QString::fromUtf8("👨‍👩‍👧‍👦"), 1},
        {QString::fromUtf8("🇯🇵🇫🇷"), 2},
        {QString::fromUtf8("中文字"), 3},
        {"\r\n", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Graphemes::count(c.text), c.clusters) << c.text.toStdString();
        EXPECT_EQ(static_cast<qsizetype>(Graphemes::split(c.text).size()), c.clusters);
        // Asked offset by offset, the boundaries are those of the whole segmentation.
        const auto boundaries = Graphemes::boundaries(c.text);
        const GraphemeBoundaryTest isBoundary(c.text);
        // Offsets run from -1 to size+1, so out-of-range offsets must also agree with the
        // boundaries list and not be reported as boundaries unless listed.
        for (qsizetype offset = -1; offset <= c.text.size() + 1; ++offset) {
            EXPECT_EQ(isBoundary(offset), std::ranges::find(boundaries, offset) != boundaries.end())
                << c.text.toStdString() << " at " << offset;
        }
    }
}

TEST(Graphemes, PrefixesNeverSplitACluster) {
    // prefix counts clusters: 2 keeps "a" and the thumbs-up together with its skin-tone modifier.
    const QString text = QString::fromUtf8("a👍🏽b");
    EXPECT_EQ(Graphemes::prefix(text, 2), QString::fromUtf8("a👍🏽"));
    EXPECT_EQ(Graphemes::prefix(text, 10), text);
    EXPECT_EQ(Graphemes::prefix(text, 0), "");
    // "👍🏽" is four UTF-16 units; a cap of 3 units keeps only "a".
    EXPECT_EQ(Graphemes::prefixWithinUTF16Units(text, 3), "a");
    // A cap of 5 fits "a" (1 unit) plus the 4-unit emoji; adding "b" would need 6.
    EXPECT_EQ(Graphemes::prefixWithinUTF16Units(text, 5), QString::fromUtf8("a👍🏽"));
    EXPECT_EQ(Graphemes::prefixWithinUTF16Units(text, 100), text);
}

TEST(IcuRegex, UsesIcuSyntaxAndReportsGroups) {
    // \p{L}+ counts letter runs: héllo and 世界 make 2, and the digits are skipped.
    auto words = IcuRegex::compile(R"(\p{L}+)");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->count(QString::fromUtf8("héllo, 世界 42")), 2);

    auto pair = IcuRegex::compile(R"((\w+)=(\d+)?)");
    ASSERT_TRUE(pair);
    // In "a=1 b=" the digit group is optional. In the first match group 1 covers the digit at
    // offset 2; in the second it took no part, which shows as start -1.
    const auto matches = pair->matches(u"a=1 b=");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].groups[1], (IcuRegex::Range{2, 1}));
    EXPECT_EQ(matches[1].groups[1].start, -1);

    // caseInsensitive lets "EN" match [a-z]. matchesWhole needs the whole text, so four-letter
    // "engl" fails, and a pattern that does not compile gives an empty optional.
    auto code = IcuRegex::compile("^[a-z]{2,3}$", IcuRegex::caseInsensitive);
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->matchesWhole(u"EN"));
    EXPECT_FALSE(code->matchesWhole(u"engl"));
    EXPECT_FALSE(IcuRegex::compile("(unclosed").has_value());
}
