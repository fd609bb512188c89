#include "AnswerPanel/MarkdownText.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "AnswerPanel/ParagraphCuts.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/WorkerTask.h"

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
    const bool newText = raw != raw_;
    raw_ = raw;
    scale_ = scale;
    body_ = body;
    accent_ = accent;
    font_ = KitFonts::system(bodySize_ * scale);
    ++generation_;
    pieces_.clear();
    contentShown_ = false;
    if (newText) {
        // An older answer never shows while a newer one renders.
        replaceDocument();
    }
    Request request{generation_, raw, AnswerMarkdown::MarkdownFonts::forScale(scale), body, accent};
    if (rendering_) {
        waiting_ = std::move(request);
        return;
    }
    startRendering(std::move(request));
}

namespace {

// The document makes one paragraph break of each CR LF pair, lone CR and LF it is given. The
// rendered Markdown keeps the answer's CRs (only an LF ends a Markdown line), so here each
// break becomes the one character the document will hold: then a position in this text, a
// cut's, is the same position in the document, and a long paragraph after a CR is measured
// from the CR, as the document lays it out.
AttributedText withDocumentBreaks(AttributedText text) {
    if (!text.text.contains(u'\r')) {
        return text;
    }
    const QString& source = text.text;
    QString out;
    out.reserve(source.size());
    std::vector<qsizetype> dropped;  // the CRs of CR LF pairs, in the source
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] != u'\r') {
            out += source[i];
        } else if (i + 1 < source.size() && source[i + 1] == u'\n') {
            dropped.push_back(i);
        } else {
            out += u'\n';
        }
    }
    const auto moved = [&](qsizetype position) {
        return position -
               (std::lower_bound(dropped.begin(), dropped.end(), position) - dropped.begin());
    };
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(text.formats.size());
    for (QTextLayout::FormatRange range : text.formats) {
        const qsizetype start = moved(range.start);
        const qsizetype end = moved(range.start + range.length);
        if (end > start) {
            range.start = static_cast<int>(start);
            range.length = static_cast<int>(end - start);
            formats.append(std::move(range));
        }
    }
    return {std::move(out), std::move(formats)};
}

}  // namespace

ParagraphCuts::CutText MarkdownText::laidOut(const QString& raw,
                                             const AnswerMarkdown::MarkdownFonts& fonts) {
    return ParagraphCuts::cutAndList(withDocumentBreaks(AnswerMarkdown::renderMarkdown(raw, fonts)),
                                     kLongParagraph);
}

AttributedText MarkdownText::layoutText(const QString& raw,
                                        const AnswerMarkdown::MarkdownFonts& fonts) {
    return laidOut(raw, fonts).text;
}

MarkdownText::Rendered MarkdownText::render(const Request& request) {
    ParagraphCuts::CutText laidOut = MarkdownText::laidOut(request.raw, request.fonts);
    const AttributedText& text = laidOut.text;
    QTextCharFormat base;
    base.setForeground(request.body);
    Rendered rendered{request.generation, {}, std::move(laidOut.cuts)};
    qsizetype position = 0;
    auto addPlain = [&](qsizetype end) {
        if (end > position) {
            rendered.pieces.push_back({text.text.mid(position, end - position), base});
            position = end;
        }
    };
    for (const QTextLayout::FormatRange& range : text.formats) {
        addPlain(range.start);
        QTextCharFormat format = base;
        format.merge(range.format);
        if (range.format.isAnchor()) {
            format.setForeground(request.accent);
        }
        rendered.pieces.push_back({text.text.mid(range.start, range.length), format});
        position = range.start + range.length;
    }
    addPlain(text.text.size());
    return rendered;
}

// A scale that changes with every pixel of a resize asks for many renderings: while one
// runs, only the newest request waits, and the ones between are never rendered.
void MarkdownText::startRendering(Request request) {
    rendering_ = true;
    runOnWorker<Rendered>(
        this, [request = std::move(request)] { return render(request); },
        [this](Rendered rendered) { finishRendering(std::move(rendered)); });
}

void MarkdownText::finishRendering(Rendered rendered) {
    rendering_ = false;
    if (waiting_) {
        Request next = *std::move(waiting_);
        waiting_.reset();
        startRendering(std::move(next));
        return;
    }
    if (rendered.generation != generation_) {
        return;
    }
    replaceDocument();
    pieces_ = std::move(rendered.pieces);
    cuts_ = std::move(rendered.cuts);
    insertPieces();
    verticalScrollBar()->setValue(0);
}

void MarkdownText::clearContent() {
    raw_.clear();
    scale_ = 0;
    ++generation_;
    waiting_.reset();
    pieces_ = {};
    cuts_ = {};
    contentShown_ = true;
    replaceDocument();
}

QString MarkdownText::selectedAnswerText() const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) {
        return {};
    }
    QString text =
        ParagraphCuts::uncut(selection.selectedText(), selection.selectionStart(), cuts_);
    // The document ends its paragraphs with U+2029; the answer ends its lines with "\n".
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QMimeData* MarkdownText::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedAnswerText());
    return data;
}

QMenu* MarkdownText::makeContextMenu(QPoint position) {
    QMenu* menu = createStandardContextMenu(position);
    for (QAction* action : menu->actions()) {
        action->setShortcut({});
        action->setText(action->text().section(u'\t', 0, 0));
    }
    return menu;
}

void MarkdownText::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// A fresh document for each content, since an emptied one keeps the layout state it grew;
// the one it replaces goes at once. (The text control deletes only the document it made.)
void MarkdownText::replaceDocument() {
    auto* doc = new QTextDocument(this);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font_);
    QTextDocument* old = document();
    const bool ours = old && old->parent() == this;  // else setDocument deletes it
    setDocument(doc);
    if (ours) {
        delete old;
    }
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
    if (pieces_.empty()) {
        contentShown_ = true;
        emit contentShown();
        return;
    }
    QTimer::singleShot(0, this, [this, generation = generation_] {
        if (generation == generation_) {
            insertPieces();
        }
    });
}

}  // namespace halvoro
