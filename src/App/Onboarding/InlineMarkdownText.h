#pragma once

#include <QColor>
#include <QFont>
#include <QTextDocument>
#include <QWidget>
#include <functional>

#include "AnswerPanel/AttributedText.h"

namespace halvoro {

// A wrapping text whose inline Markdown (emphasis, strong, code, links) is shown styled, the
// markup itself hidden. The text is never read as HTML: anything that is not inline
// Markdown shows as typed, and a text the parser rejects shows raw. Takes the height it
// needs for its width; the colour is read from the theme at every paint.
class InlineMarkdownText final : public QWidget {
    Q_OBJECT

  public:
    InlineMarkdownText(const QString& markdown, const QFont& font, std::function<QColor()> color,
                       QWidget* parent = nullptr);

    // What is shown: the characters without markup, with the styled ranges.
    const AttributedText& content() const { return content_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AttributedText content_;
    std::function<QColor()> color_;
    mutable QTextDocument document_;
};

}  // namespace halvoro
