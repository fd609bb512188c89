/*
 * Table-driven tests of AnswerMarkdown's parsers and renderers. markdownBlocks splits text into
 * heading, bullet, ordered and paragraph blocks, and parseHeading and parseOrderedItem check the
 * single-line rules it relies on. markdownPlainText strips markup, and renderMarkdown returns
 * display text plus a list of format ranges. The cases pin the edges: "######" headings clamp to
 * level three, seven hashes or a missing space fall back to a paragraph, and non-ASCII or
 * overflowing digits give ordered(0). Text carrying a lone surrogate comes back unchanged.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QTextCharFormat>

#include "AnswerPanel/AnswerMarkdown.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {
namespace {

using Kind = MarkdownBlockKind;

// Only the one space after a marker is consumed ("-  spaced" keeps " spaced"). Whitespace-only
// input, including the ideographic space, yields no blocks at all.
TEST(AnswerMarkdownTest, BlocksByLine) {
    struct Case {
        QString input;
        std::vector<MarkdownBlock> expected;
    };
    const Case cases[] = {
        {"", {}},
        {" \t\n\n  \n\u3000", {}},
        {"one\n\ntwo", {{Kind::paragraph(), "one"}, {Kind::paragraph(), "two"}}},
        {"# Title", {{Kind::heading(1), "Title"}}},
        {"## Two  ", {{Kind::heading(2), "Two"}}},
        {"###### Six", {{Kind::heading(3), "Six"}}},
        {"####### Seven", {{Kind::paragraph(), "####### Seven"}}},
        {"#Tag", {{Kind::paragraph(), "#Tag"}}},
        {"#\tTab", {{Kind::paragraph(), "#\tTab"}}},
        {"- item", {{Kind::bullet(), "item"}}},
        {"* item", {{Kind::bullet(), "item"}}},
        {"\u2022 item", {{Kind::bullet(), "item"}}},
        {"-item", {{Kind::paragraph(), "-item"}}},
        {"---", {{Kind::paragraph(), "---"}}},
        {"-  spaced", {{Kind::bullet(), " spaced"}}},
        {"3. three", {{Kind::ordered(3), "three"}}},
        {"12) twelve", {{Kind::ordered(12), "twelve"}}},
        {"1.", {{Kind::paragraph(), "1."}}},
        {"1.5 litres", {{Kind::paragraph(), "1.5 litres"}}},
        {"2024 was", {{Kind::paragraph(), "2024 was"}}},
        {"\u0663. Arabic-Indic", {{Kind::ordered(0), "Arabic-Indic"}}},
        {"99999999999999999999. big", {{Kind::ordered(0), "big"}}},
        {"\u00b2) squared", {{Kind::ordered(0), "squared"}}},
        {"a\r\nb\r\n", {{Kind::paragraph(), "a\r\nb\r\n"}}},
        {"  indented  \n\tx", {{Kind::paragraph(), "indented"}, {Kind::paragraph(), "x"}}},
    };
    // SCOPED_TRACE tags each failure with its input so one failing row in the table can be
    // identified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(AnswerMarkdown::markdownBlocks(c.input), c.expected);
    }
}

// The qint64 maximum still parses, while the twenty-digit number in BlocksByLine overflows to
// ordered(0). A colon is not an accepted delimiter, and a delimiter must be followed by a space
// and text.
TEST(AnswerMarkdownTest, HeadingAndOrderedRules) {
    EXPECT_EQ(AnswerMarkdown::parseHeading(u"#"), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseHeading(u""), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseHeading(u"### a "), (std::pair<int, QString>{3, "a"}));
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"7"), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"7."), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"7.x"), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"7:  x"), std::nullopt);
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"7.  x"), (std::pair<qint64, QString>{7, " x"}));
    EXPECT_EQ(AnswerMarkdown::parseOrderedItem(u"9223372036854775807. max"),
              (std::pair<qint64, QString>{9223372036854775807LL, "max"}));
}

// A blank line between blocks vanishes ("# Title\n\nBody" becomes "Title\nBody"). A link keeps
// only its label, and ")" numbering is rewritten with ".". An escaped asterisk survives as a
// literal character.
TEST(AnswerMarkdownTest, PlainText) {
    struct Case {
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"", ""},
        {"\n  \n", ""},
        {"# Title\n\nBody", "Title\nBody"},
        {"- [site](https://a.b)", "\u2022 site"},
        {"3. three\n12) twelve", "3. three\n12. twelve"},
        {"**word**", "word"},
        {"a *b* `c`\\*", "a b c*"},
        {QString("x ") + QChar(0xD800) + " *y*", QString("x ") + QChar(0xD800) + " *y*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(AnswerMarkdown::markdownPlainText(c.input), c.expected);
    }
}

// Rendered markers get two spaces after the bullet or number, where plain text uses one. "3)" is
// shown as "3.".
TEST(AnswerMarkdownTest, RenderingMarkersAndFormats) {
    const AttributedText out =
        AnswerMarkdown::renderMarkdown(u"# Big *idea*\n\n- one\n3) three\nplain", 1.0);
    EXPECT_EQ(out.text, "Big idea\n\u2022  one\n3.  three\nplain");
    ASSERT_EQ(out.formats.size(), 2);
    // The heading's font lies under its emphasis; nothing else carries a font.
    EXPECT_EQ(out.formats[0].start, 0);
    // Range 0..4 covers "Big " and range 4..8 covers "idea", so the italic range repeats the
    // heading's size instead of overlapping it.
    EXPECT_EQ(out.formats[0].length, 4);
    EXPECT_EQ(out.formats[0].format.fontWeight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(out.formats[0].format.fontPointSize(), KitFonts::qtPointSize(15));
    EXPECT_FALSE(out.formats[0].format.fontItalic());
    EXPECT_EQ(out.formats[1].start, 4);
    EXPECT_EQ(out.formats[1].length, 4);
    EXPECT_TRUE(out.formats[1].format.fontItalic());
    EXPECT_DOUBLE_EQ(out.formats[1].format.fontPointSize(), KitFonts::qtPointSize(15));
}

// The expected sizes show a base of 15 points for level one and 14 for levels two and three (14 ×
// 1.45 = 20.3), each multiplied by the scale before KitFonts::qtPointSize.
TEST(AnswerMarkdownTest, HeadingSizesFollowTheScale) {
    struct Case {
        const char* input;
        double scale;
        double points;
    };
    const Case cases[] = {
        {"# a", 1.0, 15}, {"## a", 1.0, 14}, {"### a", 1.45, 20.3}, {"# a", 1.45, 21.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const AttributedText out = AnswerMarkdown::renderMarkdown(QString(c.input), c.scale);
        ASSERT_EQ(out.formats.size(), 1);
        EXPECT_DOUBLE_EQ(out.formats[0].format.fontPointSize(), KitFonts::qtPointSize(c.points));
    }
}

// A link becomes an anchor format carrying its href. Markup followed by a lone low surrogate is
// rejected as a whole and rendered raw, with no formats.
TEST(AnswerMarkdownTest, LinksAndRejectedMarkupInRendering) {
    const AttributedText link = AnswerMarkdown::renderMarkdown(u"go [here](https://x.y)", 1.0);
    EXPECT_EQ(link.text, "go here");
    ASSERT_EQ(link.formats.size(), 1);
    EXPECT_TRUE(link.formats[0].format.isAnchor());
    EXPECT_EQ(link.formats[0].format.anchorHref(), "https://x.y");

    const QString rejected = QString("**a**") + QChar(0xDC00);
    const AttributedText raw = AnswerMarkdown::renderMarkdown(rejected, 1.0);
    EXPECT_EQ(raw.text, rejected);
    EXPECT_TRUE(raw.formats.isEmpty());
}

}  // namespace
}  // namespace halvoro
