#include "AnswerPanel/MarkdownText.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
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

    const AttributedText rendered = AnswerMarkdown::renderMarkdown(raw, scale);
    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(KitFonts::system(bodySize_ * scale));
    QTextCharFormat base;
    base.setForeground(body);
    QTextCursor cursor(doc);
    qsizetype position = 0;
    auto insertPlain = [&](qsizetype end) {
        if (end > position) {
            cursor.insertText(rendered.text.mid(position, end - position), base);
            position = end;
        }
    };
    for (const QTextLayout::FormatRange& range : rendered.formats) {
        insertPlain(range.start);
        QTextCharFormat format = base;
        format.merge(range.format);
        if (range.format.isAnchor()) {
            format.setForeground(accent);
        }
        cursor.insertText(rendered.text.mid(range.start, range.length), format);
        position = range.start + range.length;
    }
    insertPlain(rendered.text.size());
    verticalScrollBar()->setValue(0);
}

}  // namespace halvoro
