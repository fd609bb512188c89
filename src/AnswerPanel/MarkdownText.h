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

    // Renders `raw` at `scale` (body text 13 × scale) in `body`, links in `accent`. Does
    // nothing when all four equal the last call's.
    void setContent(const QString& raw, double scale, const QColor& body, const QColor& accent);
    const QString& raw() const { return raw_; }
    double scale() const { return scale_; }

    // The URL schemes a click may open.
    static bool opensOnClick(const QUrl& url);

  private:
    QString raw_;
    double scale_ = 0;
    QColor body_;
    QColor accent_;
};

}  // namespace halvoro
