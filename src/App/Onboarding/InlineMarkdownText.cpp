/*
 * Turns the parsed inline Markdown into a private QTextDocument once, in the constructor. That
 * document then answers every size query and draws itself at each paint. The document is mutable
 * because heightForWidth and sizeHint change its text width while measuring; paintEvent sets it
 * back to the widget's width before drawing.
 */
#include "App/Onboarding/InlineMarkdownText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "AnswerPanel/AnswerMarkdown.h"

namespace halvoro {

namespace {

// Wide enough for a sentence on one line before a layout offers a width.
constexpr int kPreferredWidth = 480;

}  // namespace

InlineMarkdownText::InlineMarkdownText(const QString& markdown, const QFont& font,
                                       std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), content_(AnswerMarkdown::renderInline(markdown)), color_(std::move(color)) {
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setAccessibleName(content_.text);
    document_.setDocumentMargin(0);
    document_.setDefaultFont(font);
    document_.setUndoRedoEnabled(false);
    // Inserted as characters with formats: nothing in the text is ever parsed as markup.
    QTextCursor cursor(&document_);
    // Walks the styled ranges in order, inserting the plain gap before each range and then the
    // range in its format; the ranges must be sorted and must not overlap. Example: text "a bold
    // c" with one range at 2, length 4 inserts "a ", then "bold" styled, and " c" after the loop.
    qsizetype position = 0;
    for (const QTextLayout::FormatRange& range : content_.formats) {
        cursor.insertText(content_.text.mid(position, range.start - position), QTextCharFormat());
        cursor.insertText(content_.text.mid(range.start, range.length), range.format);
        position = range.start + range.length;
    }
    cursor.insertText(content_.text.mid(position), QTextCharFormat());
}

int InlineMarkdownText::heightForWidth(int width) const {
    document_.setTextWidth(width);
    return static_cast<int>(std::ceil(document_.size().height()));
}

QSize InlineMarkdownText::sizeHint() const {
    // A text width of -1 means no wrapping, so idealWidth is the one-line width; it is capped at
    // 480 so a long text wraps.
    document_.setTextWidth(-1);
    const int natural = static_cast<int>(std::ceil(document_.idealWidth()));
    const int width = std::min(natural, kPreferredWidth);
    return {width, heightForWidth(width)};
}

QSize InlineMarkdownText::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void InlineMarkdownText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    document_.setTextWidth(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Only the palette's Text role is set, which colours every character that has no foreground of
    // its own.
    context.palette.setColor(QPalette::Text, color_());
    document_.documentLayout()->draw(&painter, context);
}

}  // namespace halvoro
