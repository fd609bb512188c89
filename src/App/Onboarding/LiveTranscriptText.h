#pragma once

#include <QTextLayout>
#include <QWidget>
#include <functional>

namespace halvoro {

// Plain text that wraps at word boundaries and changes many times a second, as the words
// of a dictation arrive: laid out once per text and width, however often the layouts ask
// for its height, and painted only where exposed. Its colour is read from the theme when
// it paints.
class LiveTranscriptText final : public QWidget {
  public:
    LiveTranscriptText(const QFont& font, std::function<QColor()> color, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setColor(std::function<QColor()> color);
    QColor color() const { return color_(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void layOut(int width) const;

    QString text_;
    std::function<QColor()> color_;
    mutable QTextLayout layout_;
    mutable int laidOutWidth_ = -1;
    mutable int height_ = 0;
};

}  // namespace halvoro
