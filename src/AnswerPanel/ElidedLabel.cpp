/*
 * Keeps a label's plain text to a fixed number of wrapped lines. The full text is stored, and on
 * every text, size or font change it is laid out again at the current width: the lines that fit
 * are copied, and the last allowed line takes the whole remainder, elided at the right. The
 * label's height is then fixed to exactly the shown line count, so the label grows and shrinks
 * with its text.
 */
#include "AnswerPanel/ElidedLabel.h"

#include <QEvent>
#include <QTextLayout>

namespace halvoro {

ElidedLabel::ElidedLabel(int maximumLines, QWidget* parent)
    : QLabel(parent), maximumLines_(maximumLines) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignored horizontally so long text never widens the label; the height is set by relayout
    // instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
    fullText_ = text;
    relayout();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    relayout();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
    }
}

void ElidedLabel::relayout() {
    const QFontMetrics metrics(font());
    // At least 1, so a label that has not been sized yet still lays out.
    const int width = std::max(1, contentsRect().width());
    // A line break starts a new line; the layout only knows U+2028 as one.
    QString laidOut = fullText_;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QString shown;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maximumLines_ 2, the first laid-out line is copied and the second takes everything
        // after it; text of five wrapped lines shows one line plus one elided line. With
        // maximumLines_ 0 or less this never matches and every line is copied.
        if (lines == maximumLines_ - 1) {
            // Line breaks in the rest would start new lines: they read as spaces here.
            QString rest = laidOut.mid(line.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            shown += metrics.elidedText(rest, Qt::ElideRight, width);
            ++lines;
            break;
        }
        shown += laidOut.mid(line.textStart(), line.textLength());
        ++lines;
    }
    layout.endLayout();
    // Empty text still reserves one line.
    const int height = std::max(1, lines) * metrics.lineSpacing();
    setFixedHeight(height + contentsMargins().top() + contentsMargins().bottom());
    if (text() != shown) {
        setText(shown);
    }
}

}  // namespace halvoro
