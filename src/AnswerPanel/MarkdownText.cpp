#include "AnswerPanel/MarkdownText.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "AnswerPanel/AnswerMarkdown.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

MarkdownText::MarkdownText(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (opensOnClick(url)) {
            QDesktopServices::openUrl(url);
        }
    });
}

// The document lays itself out a few paragraphs at a time, between turns of the event loop,
// but a paragraph only as a whole: one of a megabyte would hold the main thread for a
// second. Such a paragraph is cut into pieces at spaces, each space giving way to a
// paragraph break (the same length, so the formats' ranges stay).
void MarkdownText::splitLongParagraphs(QString& text) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            end = n;
        }
        qsizetype from = start;
        while (end - from > kLongParagraph) {
            const qsizetype space = text.lastIndexOf(u' ', from + kLongParagraph);
            if (space <= from) {
                break;  // one word of that length: left whole
            }
            text[space] = QChar::ParagraphSeparator;
            from = space + 1;
        }
        start = end + 1;
    }
}

bool MarkdownText::opensOnClick(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void MarkdownText::setContent(const QString& raw, double scale, const QColor& body,
                              const QColor& accent) {
    if (raw == raw_ && scale == scale_ && body == body_ && accent == accent_) {
        return;
    }
    raw_ = raw;
    scale_ = scale;
    body_ = body;
    accent_ = accent;

    AttributedText rendered = AnswerMarkdown::renderMarkdown(raw, scale);
    splitLongParagraphs(rendered.text);
    // A new document each time: the old one's layout steps have grown large.
    auto* doc = new QTextDocument(this);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    setDocument(doc);
    doc->setDefaultFont(KitFonts::system(bodySize_ * scale));
    QTextCharFormat base;
    base.setForeground(body);

    pieces_.clear();
    qsizetype position = 0;
    auto addPlain = [&](qsizetype end) {
        if (end > position) {
            pieces_.push_back({rendered.text.mid(position, end - position), base});
            position = end;
        }
    };
    for (const QTextLayout::FormatRange& range : rendered.formats) {
        addPlain(range.start);
        QTextCharFormat format = base;
        format.merge(range.format);
        if (range.format.isAnchor()) {
            format.setForeground(accent);
        }
        pieces_.push_back({rendered.text.mid(range.start, range.length), format});
        position = range.start + range.length;
    }
    addPlain(rendered.text.size());
    ++generation_;
    insertPieces();
    verticalScrollBar()->setValue(0);
}

// Inserts up to kInsertStep characters of the pending pieces, ending at a paragraph break
// where one is near, and leaves the rest to the next turn of the event loop: each turn lays
// out only what it added.
void MarkdownText::insertPieces() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One edit: the step is laid out once, at its end, not after every run.
    cursor.beginEditBlock();
    qsizetype budget = kInsertStep;
    while (!pieces_.empty() && budget > 0) {
        Piece& piece = pieces_.front();
        qsizetype length = piece.text.size();
        if (length > budget) {
            const qsizetype cut = piece.text.lastIndexOf(QChar::ParagraphSeparator, budget);
            length = cut > 0 ? cut : budget;
            if (length < piece.text.size() && piece.text[length - 1].isHighSurrogate()) {
                ++length;
            }
        }
        cursor.insertText(piece.text.left(length), piece.format);
        budget -= length;
        if (length == piece.text.size()) {
            pieces_.pop_front();
        } else {
            piece.text.remove(0, length);
        }
    }
    cursor.endEditBlock();
    if (!pieces_.empty()) {
        QTimer::singleShot(0, this, [this, generation = generation_] {
            if (generation == generation_) {
                insertPieces();
            }
        });
    }
}

}  // namespace halvoro
