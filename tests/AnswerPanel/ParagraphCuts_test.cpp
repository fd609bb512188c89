#include <gtest/gtest.h>

#include <QTextCharFormat>

#include "AnswerPanel/ParagraphCuts.h"

namespace halvoro {
namespace {

// The text with its paragraph separators shown as "|".
QString marked(const AttributedText& text) {
    return QString(text.text).replace(QChar::ParagraphSeparator, u'|');
}

TEST(ParagraphCutsTest, CutsAtALineBreakElseAtAGraphemeBoundary) {
    const QString family = QString::fromUtf8("👨‍👩‍👧");  // one cluster of 8 units
    const QString accented = QString::fromUtf8("e\u0301");
    const struct {
        const char* name;
        QString text;
        qsizetype limit;
        QString expected;
    } cases[] = {
        {"short enough", "abc def", 7, "abc def"},
        {"a space gives way", "aaaa bbbb cc", 6, "aaaa|bbbb|cc"},
        {"the last opportunity within the limit", "aa bb cccc", 6, "aa bb|cccc"},
        {"after a hyphen, inserted", "aaaa-bbbb", 6, "aaaa-|bbbb"},
        {"one long word", "xxxxxxxxxx", 4, "xxxx|xxxx|xx"},
        {"each paragraph alone", "xxxxxx\nyy\nzzzzz", 3, "xxx|xxx\nyy\nzzz|zz"},
        {"CJK between characters", QString::fromUtf8("日本語日本語"), 4,
         QString::fromUtf8("日本語日|本語")},
        {"never inside a cluster", accented.repeated(4), 3,
         accented + "|" + accented + "|" + accented + "|" + accented},
        {"never inside an emoji sequence", family.repeated(3), 10,
         family + "|" + family + "|" + family},
        {"a cluster over the limit, at a code point", "a" + QString(6, QChar(0x0301)), 4,
         "a" + QString(3, QChar(0x0301)) + "|" + QString(3, QChar(0x0301))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AttributedText out = ParagraphCuts::cut({c.text, {}}, c.limit);
        EXPECT_EQ(marked(out), QString(c.expected));
    }
}

// A separator inserted before a range moves it; one inserted inside it widens it.
TEST(ParagraphCutsTest, FormatsMoveWithTheirText) {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    const AttributedText out =
        ParagraphCuts::cut({"xxxxxxxxxx", {{2, 4, bold}, {6, 2, italic}}}, 4);
    EXPECT_EQ(marked(out), "xxxx|xxxx|xx");
    ASSERT_EQ(out.formats.size(), 2);
    EXPECT_EQ(out.formats[0].start, 2);
    EXPECT_EQ(out.formats[0].length, 5);  // "xx|xx"
    EXPECT_EQ(out.formats[0].format, bold);
    EXPECT_EQ(out.formats[1].start, 7);
    EXPECT_EQ(out.formats[1].length, 2);
}

// Whatever the text, no paragraph is longer than the limit, and taking the separators out
// (or giving back the spaces they replaced) gives the text back.
TEST(ParagraphCutsTest, NoParagraphOverTheLimitAndNothingLost) {
    const QString texts[] = {
        QString(5000, u'x'),
        QString::fromUtf8("日本語の文章には空白がありません").repeated(400),
        QString("lorem ipsum ").repeated(900),
        QString::fromUtf8("\U0001F600").repeated(3000),
        QString("a") + QString(9000, QChar(0x0301)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(8).toStdString());
        const AttributedText out = ParagraphCuts::cut({text, {}}, 512);
        for (const QString& paragraph : out.text.split(QChar::ParagraphSeparator)) {
            EXPECT_LE(paragraph.size(), 512);
        }
        QString back;
        qsizetype at = 0;
        for (const QChar c : out.text) {
            if (ParagraphCuts::isCut(c)) {
                if (text[at] == u' ') {
                    back += u' ';
                    ++at;
                }
                continue;
            }
            back += c;
            ++at;
        }
        EXPECT_EQ(back, text);
    }
}

// The listed cuts undo exactly what the cut added, over the whole text or any part of it;
// the text's own line breaks stay.
TEST(ParagraphCutsTest, UncutGivesTheTextBack) {
    const QString texts[] = {
        QString("lorem ipsum ").repeated(900) + "\n" + QString(3000, u'x') + "\nend",
        QString("aaaa-bbbb ").repeated(500),
        QString::fromUtf8("\U0001F600").repeated(3000),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(8).toStdString());
        const ParagraphCuts::CutText out = ParagraphCuts::cutAndList({text, {}}, 512);
        ASSERT_FALSE(out.cuts.empty());
        EXPECT_EQ(ParagraphCuts::cut({text, {}}, 512).text, out.text.text);
        EXPECT_EQ(ParagraphCuts::uncut(out.text.text, 0, out.cuts), text);
        // A part that starts and ends beside cuts: what the text had between the same marks.
        for (const ParagraphCuts::Cut& cut : {out.cuts.front(), out.cuts[out.cuts.size() / 2]}) {
            const qsizetype from = cut.position - 3;
            const QStringView part = QStringView(out.text.text).mid(from, 1500);
            const QString back = ParagraphCuts::uncut(part, from, out.cuts);
            const QString before =
                ParagraphCuts::uncut(QStringView(out.text.text).left(from), 0, out.cuts);
            EXPECT_EQ(back, text.mid(before.size(), back.size()));
            EXPECT_FALSE(back.contains(QChar::ParagraphSeparator));
        }
    }
}

}  // namespace
}  // namespace halvoro
