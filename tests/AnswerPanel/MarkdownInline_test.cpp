/*
 * Checks MarkdownInline::parse, which turns one line of inline Markdown into runs of text flagged
 * as code, emphasis, strong or link. It returns no value for malformed UTF-16, a NUL, or emphasis
 * nested deeper than maximumNesting. plainText drops the markup and link targets. Further tests
 * cover link destinations, the destination length limit and pathological inputs. An optional
 * out-parameter counts character reads, so the work done can be bounded without timing.
 */
#include <gtest/gtest.h>

#include "AnswerPanel/MarkdownInline.h"

namespace halvoro {
namespace {

using MarkdownInline::Run;

// A compact picture of the runs: styled text in markers, e.g. "a <i>b</i> <b>c</b>".
QString picture(const std::vector<Run>& runs) {
    // Code is wrapped innermost and the link outermost, so "***both***" renders as
    // <b><i>both</i></b>.
    QString out;
    for (const Run& run : runs) {
        QString text = run.text;
        if (run.code) {
            text = "<code>" + text + "</code>";
        }
        if (run.emphasis) {
            text = "<i>" + text + "</i>";
        }
        if (run.strong) {
            text = "<b>" + text + "</b>";
        }
        if (!run.link.isEmpty()) {
            text = "<a " + run.link + ">" + text + "</a>";
        }
        out += text;
    }
    return out;
}

// Unmatched delimiters stay literal text, as the extra star in "**unbalanced*" does. Stars with
// spaces on both sides and underscores inside a word never emphasise. A backslash stays when the
// next character is a letter such as q. Where links nest, the inner one wins and the outer
// brackets stay literal.
TEST(MarkdownInlineTest, StylesAndLiterals) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"plain  text  kept", "plain  text  kept"},
        {"*em* and _em_", "<i>em</i> and <i>em</i>"},
        {"**strong** and __strong__", "<b>strong</b> and <b>strong</b>"},
        {"***both***", "<b><i>both</i></b>"},
        {"**bold *inner* bold**", "<b>bold </b><b><i>inner</i></b><b> bold</b>"},
        {"`code *not em*`", "<code>code *not em*</code>"},
        {"``a ` b``", "<code>a ` b</code>"},
        {"` padded `", "<code>padded</code>"},
        {"`unclosed and *em*", "`unclosed and <i>em</i>"},
        {"[link](https://example.com) after", "<a https://example.com>link</a> after"},
        {"[*em link*](<https://a.b/c d>)", "<a https://a.b/c d><i>em link</i></a>"},
        {"[a](https://w.org/x_(y))", "<a https://w.org/x_(y)>a</a>"},
        {"[not a link] (x)", "[not a link] (x)"},
        {"[outer [inner](u) x](v)", "[outer <a u>inner</a> x](v)"},
        {"\\*not em\\* \\[x\\]", "*not em* [x]"},
        {"a \\q b", "a \\q b"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"snake_case_name", "snake_case_name"},
        {"*unclosed", "*unclosed"},
        {"**unbalanced*", "*<i>unbalanced</i>"},
        {"# not a heading", "# not a heading"},
        {"- not a bullet", "- not a bullet"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto runs = MarkdownInline::parse(QString::fromUtf8(c.input));
        // Well-formed input always yields runs; only the cases in the rejection test yield none.
        ASSERT_TRUE(runs.has_value());
        EXPECT_EQ(picture(*runs), QString::fromUtf8(c.expected));
    }
}

TEST(MarkdownInlineTest, PlainTextDropsMarkupAndTargets) {
    // The plain text drops the bold markers, the link target, the code ticks and the escaping
    // backslash, but keeps the star inside the code.
    const auto runs = MarkdownInline::parse(u"See **[the docs](https://x.y/z)** and `a*b`\\!");
    ASSERT_TRUE(runs.has_value());
    EXPECT_EQ(MarkdownInline::plainText(*runs), "See the docs and a*b!");
}

// "*a *a x* a* a*": emphasis nested `depth` levels deep.
QString nested(int depth) {
    // A depth of 2 gives "*a *a x* a*".
    return QString("*a ").repeated(depth) + "x*" + QString(" a*").repeated(depth - 1);
}

// Nesting exactly at maximumNesting still parses; one more level is rejected.
TEST(MarkdownInlineTest, RejectsMalformedTextAndDeepNesting) {
    const QString cases[] = {
        QString("a") + QChar(0xD800) + "b",   // lone high surrogate
        QString("a") + QChar(0xDC00),         // lone low surrogate
        QString("a") + QChar(u'\0') + "*b*",  // NUL
        nested(MarkdownInline::maximumNesting + 1),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(MarkdownInline::parse(text).has_value());
    }
    EXPECT_TRUE(MarkdownInline::parse(nested(MarkdownInline::maximumNesting)).has_value());
}

TEST(MarkdownInlineTest, LongDestinationIsNoLink) {
    // The destination is 12 units longer than maximumDestinationLength, so the brackets stay
    // literal.
    const QString target = "https://x.y/" + QString(MarkdownInline::maximumDestinationLength, u'a');
    const auto runs = MarkdownInline::parse("[t](" + target + ")");
    ASSERT_TRUE(runs.has_value());
    EXPECT_EQ(picture(*runs), "[t](" + target + ")");
}

// Each input is about 200,000 code units of delimiters that open but rarely close.
TEST(MarkdownInlineTest, HostileInputStaysFast) {
    // Each would be quadratic in a naive parser; 200 KB must parse at once.
    const QString inputs[] = {
        QString("[](").repeated(70000),
        QString("*a _").repeated(50000),
        QString("` ``").repeated(50000),
        QString("[").repeated(100000) + QString("[a](b)").repeated(30000),
    };
    for (const QString& input : inputs) {
        const auto runs = MarkdownInline::parse(input);
        ASSERT_TRUE(runs.has_value());
        EXPECT_FALSE(MarkdownInline::plainText(*runs).isEmpty());
    }
}

TEST(MarkdownInlineTest, LinkDestinations) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A bare destination may hold balanced parentheses but no space or newline. It ends at the
    // first unmatched closing parenthesis. An angle-bracket destination may hold spaces but no
    // "<", and needs its closing ">". A failed destination does not stop a later link from
    // parsing.
    const Case cases[] = {
        {"[a]( b )", "<a b>a</a>"},
        {"[a](b c)", "[a](b c)"},
        {"[a](b(c)d) e", "<a b(c)d>a</a> e"},
        {"[a](b(c) x", "[a](b(c) x"},
        {"[a](b))", "<a b>a</a>)"},
        {R"([a](\\))", R"(<a \>a</a>)"},
        {R"([a](\)))", "<a )>a</a>"},
        {R"([a](b\)c))", "<a b)c>a</a>"},
        {"[a](  (b) )", "<a (b)>a</a>"},
        {"[a](  b) c)", "<a b>a</a> c)"},
        {"[a]( (b )", "[a]( (b )"},
        {"[a](\nb)", "[a](\nb)"},
        {"[a](<b c> )", "<a b c>a</a>"},
        {"[a](<b<c>)", "[a](<b<c>)"},
        {"[a](<b)", "[a](<b)"},
        {"[a](", "[a]("},
        {"[a](x [b](y)", "[a](x <a y>b</a>"},
        {"[a](x(y [b](z)", "[a](x(y <a z>b</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto runs = MarkdownInline::parse(QString::fromUtf8(c.input));
        ASSERT_TRUE(runs.has_value());
        EXPECT_EQ(picture(*runs), QString::fromUtf8(c.expected));
    }
}

// Time limits cannot tell a parser that reads each character 2048 times from one that
// reads it twice on a fast machine; the count of reads can.
TEST(MarkdownInlineTest, ReadsEachCharacterABoundedNumberOfTimes) {
    // Runs of 1 to 599 backticks, each of a different length, so none closes a code span.
    QString growingTicks;
    for (int length = 1; length < 600; ++length) {
        growingTicks += QString(length, u'`') + "x";
    }
    const QString inputs[] = {
        QString("[a](").repeated(25000),
        QString("[a](").repeated(20000) + QString(")").repeated(20000),
        QString("[a](<").repeated(20000),
        QString("[a]( ").repeated(20000),
        QString(R"([a](\()").repeated(20000),
        QString("[a](x)").repeated(20000),
        growingTicks,
        QString("` ``").repeated(25000),
        QString("*a _").repeated(25000),
        QString("[").repeated(50000) + QString("](").repeated(25000),
        QString("word ").repeated(20000),
    };
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.left(12).toStdString());
        qsizetype reads = 0;
        ASSERT_TRUE(MarkdownInline::parse(input, &reads).has_value());
        EXPECT_GE(reads, input.size());
        // At least one read per character, and at most readsPerCharacter reads per character plus
        // 64 spare.
        EXPECT_LE(reads, MarkdownInline::readsPerCharacter * input.size() + 64);
    }
}

}  // namespace
}  // namespace halvoro
