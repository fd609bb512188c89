#pragma once

#include <QColor>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <deque>

namespace halvoro {

// An answer's Markdown, rendered and shown read-only: selectable with the mouse, never
// focused, scrolled only by the user. A link opens in the browser on a click, and only
// when it is http or https; nothing opens by itself. A long answer goes into the document a
// piece per turn of the event loop, so showing it never holds the main thread for long.
class MarkdownText : public QTextBrowser {
    Q_OBJECT

  public:
    explicit MarkdownText(QWidget* parent = nullptr);

    // Renders `raw` at `scale` (body text 13 × scale, or the body size set) in `body`, links in
    // `accent`; the first kInsertStep characters at once, the rest on the next turns. Does
    // nothing when all four equal the last call's.
    void setContent(const QString& raw, double scale, const QColor& body, const QColor& accent);
    const QString& raw() const { return raw_; }
    // The body text's size before scaling, 13 unless set; applies from the next content.
    void setBodySize(qreal points) { bodySize_ = points; }
    double scale() const { return scale_; }

    // The URL schemes a click may open.
    static bool opensOnClick(const QUrl& url);

    // The longest paragraph laid out in one piece.
    static constexpr qsizetype kLongParagraph = 4096;
    // Cuts paragraphs longer than kLongParagraph at spaces (U+2029 for the space).
    static void splitLongParagraphs(QString& text);

    // How many characters one turn of the event loop adds to the document.
    static constexpr qsizetype kInsertStep = 16 * 1024;

  private:
    struct Piece {
        QString text;
        QTextCharFormat format;
    };
    void insertPieces();

    std::deque<Piece> pieces_;  // what is still to be inserted, in order
    quint64 generation_ = 0;    // of the content; a step of an older one does nothing
    QString raw_;
    double scale_ = 0;
    qreal bodySize_ = 13;
    QColor body_;
    QColor accent_;
};

}  // namespace halvoro
