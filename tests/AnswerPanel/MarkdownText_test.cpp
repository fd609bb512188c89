#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/MarkdownText.h"
#include "support/Panels/PanelTestUtil.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

QString repeatedTo(const QString& unit, qsizetype size) {
    return unit.repeated(size / unit.size());
}

// The document's text with its paragraph breaks as the layout text has them.
QString laidOut(const QString& raw) {
    return MarkdownText::layoutText(raw, AnswerMarkdown::MarkdownFonts::forScale(1.0))
        .text.replace(QChar::ParagraphSeparator, u'\n');
}

class MarkdownTextTest : public testing::Test {
  protected:
    void SetUp() override { test::installUiKit(); }
};

// From handing the view a huge or hostile answer to its last piece in the document, the
// event loop never waits long, and the whole answer arrives, in order, with no paragraph
// longer than the layout's limit. The bound is for a loaded two-core machine (these took
// seconds in one go when the parse and whole paragraphs ran on this thread).
TEST_F(MarkdownTextTest, AHugeOrHostileAnswerNeverHoldsTheEventLoop) {
    QString words;
    while (words.size() < 1024 * 1024) {
        words += "lorem ipsum dolor sit amet, ";
    }
    const struct {
        const char* name;
        QString answer;
    } cases[] = {
        {"200 KB of x", QString(200 * 1024, u'x')},
        {"400 KB of Japanese",
         repeatedTo(QString::fromUtf8("日本語の文章には空白がありません"), 400 * 1024)},
        {"1 MB of *a_", repeatedTo("*a_ ", 1024 * 1024)},
        {"100 KB of [a](", repeatedTo("[a](", 100 * 1024)},
        {"1 MB of words", words},
        {"links and emphasis", QString("**a** [b](https://c.d) ").repeated(5000)},
        {"lines ended by CR LF and lone CR",
         QString("lorem ipsum dolor sit amet\r\n*consectetur*\r").repeated(8000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkdownText view;
        view.resize(420, 300);
        view.show();
        const QString expected = laidOut(c.answer);
        std::chrono::milliseconds longest{0};
        {
            test::StallProbe probe;
            view.setContent(c.answer, 1.0, Qt::black, Qt::blue);
            ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }, 60s));
            longest = probe.longest();
        }
        EXPECT_LT(longest, test::stallBound());
        EXPECT_EQ(view.document()->toPlainText(), expected);
        int longestBlock = 0;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            longestBlock = std::max(longestBlock, block.length() - 1);
        }
        EXPECT_LE(longestBlock, MarkdownText::kLongParagraph);
    }
}

// Every answer, theme and pixel of a resize gives the view a content; it keeps only the
// document it shows.
TEST_F(MarkdownTextTest, HoldsOneDocumentWhateverItWasShown) {
    MarkdownText view;
    view.resize(420, 300);
    view.show();
    const QString answers[] = {"# One\n- a\n- b", QString("word ").repeated(3000), "**two**"};
    for (int i = 0; i < 200; ++i) {
        const double scale = 1.0 + (i % 46) / 100.0;
        view.setContent(answers[(i / 7) % 3], scale, i % 2 ? Qt::white : Qt::black,
                        i % 3 ? Qt::blue : Qt::magenta);
        if (i % 5 == 0) {
            ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }));
        }
    }
    ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }));
    const QList<QTextDocument*> documents = view.findChildren<QTextDocument*>();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents.front(), view.document());
    EXPECT_EQ(view.document()->toPlainText(), laidOut(answers[(199 / 7) % 3]));
}

// A newer content wins: the older one's rendering, still under way, is never shown, and a
// new text empties the view at once.
TEST_F(MarkdownTextTest, ANewerContentDropsAnOlderRendering) {
    MarkdownText view;
    int shown = 0;
    QObject::connect(&view, &MarkdownText::contentShown, [&] { ++shown; });
    view.setContent(repeatedTo("*a_ ", 256 * 1024), 1.0, Qt::black, Qt::blue);
    view.setContent("first", 1.0, Qt::black, Qt::blue);
    view.setContent("second", 1.2, Qt::black, Qt::blue);
    EXPECT_TRUE(view.document()->isEmpty());
    // The newer content renders once the older rendering has run its course, which on a loaded
    // machine under a sanitizer takes many seconds.
    ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }, 60s));
    test::spin(100ms);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view.document()->toPlainText(), "second");
    EXPECT_EQ(view.scale(), 1.2);

    // A new scale alone keeps the text shown until its rendering replaces it.
    view.setContent("second", 1.4, Qt::black, Qt::blue);
    EXPECT_EQ(view.document()->toPlainText(), "second");
    ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }));
    EXPECT_EQ(shown, 2);
}

TEST_F(MarkdownTextTest, OnlyWebLinksOpen) {
    EXPECT_TRUE(MarkdownText::opensOnClick(QUrl("https://example.com/a")));
    EXPECT_TRUE(MarkdownText::opensOnClick(QUrl("HTTP://example.com")));
    EXPECT_FALSE(MarkdownText::opensOnClick(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(MarkdownText::opensOnClick(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(MarkdownText::opensOnClick(QUrl("halvoro://auth")));
    EXPECT_FALSE(MarkdownText::opensOnClick(QUrl("relative/path")));
}

// The breaks that cut long paragraphs are layout: a selection that spans them, copied from
// the menu or taken as the primary selection, is the answer's own text. A paragraph of
// words (cuts in a space's place) and a code token (cuts inserted inside it), on lines
// ended by LF, CR LF or a lone CR: each a line break in the view and in the copy alike.
TEST_F(MarkdownTextTest, ACopiedSelectionHasNoBreakTheCutsAdded) {
    QStringList words;
    QStringList parts;
    for (int i = 0; i < 900; ++i) {
        words << QString("w%1").arg(i, 4, 10, QChar(u'0'));
        parts << QString("k%1").arg(i, 4, 10, QChar(u'0'));
    }
    const QStringList lines = {"# Title", words.join(u' '), "`" + parts.join(u'-') + "` and after",
                               "- last"};
    const QString plain = AnswerMarkdown::markdownPlainText(lines.join(u'\n'));
    for (const char* ending : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QString(ending).toUtf8().toPercentEncoding().toStdString());
        const QString raw = lines.join(QString(ending));
        MarkdownText view;
        view.resize(420, 300);
        view.show();
        view.setContent(raw, 1.0, Qt::black, Qt::blue);
        ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }, 20s));
        ASSERT_GE(view.document()->blockCount(), 8) << "the long paragraphs were not cut";

        // Each range runs from one mark to another, found in the document and in the plain
        // text of the answer on LF lines (a lone CR or CR LF ends no Markdown line, so the
        // list item is one only there).
        const QString shown = view.document()->toPlainText();
        const struct {
            const char* name;
            QString from;
            QString to;
        } ranges[] = {
            {"from the title over both long paragraphs", "Title", " and after"},
            {"inside the paragraph, over its cuts", "w0002", "w0700"},
            {"the paragraph into the token", "w0500", "k0800"},
            {"inside the token, over its cuts", "k0003", "k0850"},
        };
        for (const auto& r : ranges) {
            SCOPED_TRACE(r.name);
            const qsizetype plainFrom = plain.indexOf(r.from);
            const QString expected = plain.mid(plainFrom, plain.indexOf(r.to) - plainFrom);
            QTextCursor selection(view.document());
            selection.setPosition(static_cast<int>(shown.indexOf(r.from)));
            selection.setPosition(static_cast<int>(shown.indexOf(r.to)), QTextCursor::KeepAnchor);
            view.setTextCursor(selection);
            ASSERT_NE(selection.selectedText().replace(QChar::ParagraphSeparator, u'\n'), expected)
                << "no cut in the range";
            // The primary selection takes what a copy of the selection makes.
            EXPECT_EQ(view.selectedAnswerText(), expected);
            QGuiApplication::clipboard()->clear();
            std::unique_ptr<QMenu> menu(view.makeContextMenu({5, 5}));
            QAction* copy = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isEnabled() && action->text().remove(u'&') == u"Copy") {
                    copy = action;
                }
            }
            ASSERT_NE(copy, nullptr);
            copy->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        }
    }
}

// The view never takes the keyboard: its menu offers no shortcut.
TEST_F(MarkdownTextTest, TheMenuNamesNoShortcut) {
    MarkdownText view;
    view.resize(420, 300);
    view.show();
    view.setContent("Some [link](https://example.com) text", 1.0, Qt::black, Qt::blue);
    ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }));
    view.selectAll();
    std::unique_ptr<QMenu> menu(view.makeContextMenu({5, 5}));
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* action : menu->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_TRUE(action->shortcut().isEmpty());
        EXPECT_FALSE(action->text().contains(u'\t'));
    }
}

// A view cleared for the next answer shows nothing and holds nothing of the last one.
TEST_F(MarkdownTextTest, ClearedItHoldsNothing) {
    MarkdownText view;
    view.resize(420, 300);
    view.show();
    view.setContent(repeatedTo("word ", 100 * 1024), 1.0, Qt::black, Qt::blue);
    view.clearContent();
    test::spin(300ms);  // a rendering still running for the old content comes to nothing
    EXPECT_TRUE(view.document()->isEmpty());
    EXPECT_TRUE(view.raw().isEmpty());
    view.setContent("again", 1.0, Qt::black, Qt::blue);
    ASSERT_TRUE(test::waitUntil([&] { return view.isContentShown(); }, 60s));
    EXPECT_EQ(view.document()->toPlainText(), "again");
}

}  // namespace
}  // namespace halvoro
