#pragma once

#include <QColor>
#include <QFont>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <deque>
#include <optional>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/AttributedText.h"
#include "AnswerPanel/ParagraphCuts.h"

class QMenu;

namespace halvoro {

// An answer's Markdown, rendered and shown read-only: selectable with the mouse, never
// focused, scrolled only by the user. A link opens in the browser on a click, and only
// when it is http or https; nothing opens by itself.
//
// Showing never holds the main thread for long: the Markdown is parsed on a worker, and the
// result goes into the document a piece per turn of the event loop. The view holds one
// document at a time, the one it shows.
//
// The breaks that cut long paragraphs are layout only: a selection copied (the menu, the
// primary selection, a drag) gives the text without them. The menu names no shortcut, since
// the view never takes the keyboard.
class MarkdownText : public QTextBrowser {
    Q_OBJECT

  public:
    explicit MarkdownText(QWidget* parent = nullptr);

    // Renders `raw` at `scale` (body text 13 × scale, or the body size set) in `body`, links in
    // `accent`. Does nothing when all four equal the last call's. A new text empties the view
    // at once; a new scale or colour keeps the old rendering until the new one is ready. A
    // rendering that a later call has overtaken is dropped.
    void setContent(const QString& raw, double scale, const QColor& body, const QColor& accent);
    const QString& raw() const { return raw_; }
    // Shows nothing and lets go of the document and whatever is still to be shown.
    void clearContent();
    // The body text's size before scaling, 13 unless set; applies from the next content.
    void setBodySize(qreal points) { bodySize_ = points; }
    double scale() const { return scale_; }
    // Whether the last content is in the document whole.
    bool isContentShown() const { return contentShown_; }

    // The URL schemes a click may open.
    static bool opensOnClick(const QUrl& url);

    // The longest paragraph laid out in one piece.
    static constexpr qsizetype kLongParagraph = 2048;
    // How many characters one turn of the event loop adds to the document.
    static constexpr qsizetype kInsertStep = 2 * 1024;

    // The text as the document holds it: rendered, each line break (CR LF, CR or LF) one
    // character, long paragraphs cut (ParagraphCuts). Any thread.
    static AttributedText layoutText(const QString& raw,
                                     const AnswerMarkdown::MarkdownFonts& fonts);

    // The selection as text: what the answer itself holds there, paragraphs on lines.
    QString selectedAnswerText() const;
    // The context menu for a click at `position`, the caller's to show and delete.
    QMenu* makeContextMenu(QPoint position);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  signals:
    // The last content is in the document whole.
    void contentShown();

  private:
    // The text as the document holds it and where its long paragraphs were cut.
    static ParagraphCuts::CutText laidOut(const QString& raw,
                                          const AnswerMarkdown::MarkdownFonts& fonts);
    struct Piece {
        QString text;
        QTextCharFormat format;
    };
    struct Request {
        quint64 generation;
        QString raw;
        AnswerMarkdown::MarkdownFonts fonts;
        QColor body;
        QColor accent;
    };
    struct Rendered {
        quint64 generation;
        std::deque<Piece> pieces;
        std::vector<ParagraphCuts::Cut> cuts;
    };

    static Rendered render(const Request& request);
    void startRendering(Request request);
    void finishRendering(Rendered rendered);
    void replaceDocument();
    void insertPieces();

    std::deque<Piece> pieces_;              // what is still to be inserted, in order
    std::vector<ParagraphCuts::Cut> cuts_;  // in the document's text
    quint64 generation_ = 0;                // of the content; older renderings and steps do nothing
    bool rendering_ = false;                // a worker renders; one at a time
    std::optional<Request> waiting_;        // the newest request that came while it did
    bool contentShown_ = true;
    QString raw_;
    double scale_ = 0;
    qreal bodySize_ = 13;
    QFont font_;
    QColor body_;
    QColor accent_;
};

}  // namespace halvoro
