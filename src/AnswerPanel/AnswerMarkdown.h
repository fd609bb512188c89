#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

#include "AnswerPanel/AttributedText.h"
#include "AnswerPanel/MarkdownBlock.h"

namespace halvoro::AnswerMarkdown {

// Light Markdown of the assistant's answers: one block per line (headings, bulleted and
// numbered items, paragraphs), inline styling by MarkdownInline. Pure functions; they
// never fail, and every call parses the whole text again.

// The non-blank lines of `markdown`, classified, in text order. Lines end at U+000A only;
// a CR LF pair is one character and ends nothing.
std::vector<MarkdownBlock> markdownBlocks(QStringView markdown);

// "#" to "######", one space, the text: level 1, 2, or 3 for three to six signs.
std::optional<std::pair<int, QString>> parseHeading(QStringView line);
// Number characters, "." or ")", one space, the text. The number is 0 unless it is a plain
// ASCII decimal within the 64-bit range.
std::optional<std::pair<qint64, QString>> parseOrderedItem(QStringView line);

// What rendering needs from the screen and the font database, read once on the main
// thread, so that the text itself can be rendered on any thread.
struct MarkdownFonts {
    qreal heading1Points = 0;  // Qt point sizes of the headings
    qreal heading2Points = 0;
    QString monospaceFamily;  // of inline code

    // Headings semibold at 15 × scale (level 1) or 14 × scale device-independent pixels, as
    // the kit's fonts. Main thread.
    static MarkdownFonts forScale(double scale);
};

// Inline markup styled, headings in `fonts`. List markers are "•  " and "n.  ". Any thread.
AttributedText renderMarkdown(QStringView markdown, const MarkdownFonts& fonts);
// The same with the fonts for `scale`. Main thread.
AttributedText renderMarkdown(QStringView markdown, double scale);

// One line's inline markup styled (emphasis, strong, code, links), the marks hidden; a text
// the inline parser rejects comes back raw.
AttributedText renderInline(const QString& text);

// The text without markup, for the clipboard and for insertion. List markers are "• " and
// "n. "; lines joined by "\n", none at the end. Any thread.
QString markdownPlainText(QStringView markdown);

// The horizontal whitespace that lines are trimmed of: tabs and Unicode space separators.
QString trimWhitespaces(QStringView text);

}  // namespace halvoro::AnswerMarkdown
