#pragma once

#include <QColor>
#include <QTextBrowser>

namespace halvoro {

// An answer's Markdown, rendered and shown read-only: selectable with the mouse, never
// focused, scrolled only by the user. A link opens in the browser on a click, and only
// when it is http or https; nothing opens by itself.
class MarkdownText : public QTextBrowser {
    Q_OBJECT

  public:
    explicit MarkdownText(QWidget* parent = nullptr);

    // Renders `raw` at `scale` (body text 13 × scale, or the body size set) in `body`, links in
    // `accent`. Does nothing when all four equal the last call's.
    void setContent(const QString& raw, double scale, const QColor& body, const QColor& accent);
    const QString& raw() const { return raw_; }
    // The body text's size before scaling, 13 unless set; applies from the next content.
    void setBodySize(qreal points) { bodySize_ = points; }
    double scale() const { return scale_; }

    // The URL schemes a click may open.
    static bool opensOnClick(const QUrl& url);

  private:
    QString raw_;
    double scale_ = 0;
    qreal bodySize_ = 13;
    QColor body_;
    QColor accent_;
};

}  // namespace halvoro
