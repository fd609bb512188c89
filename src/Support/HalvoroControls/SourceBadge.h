#pragma once

#include "Support/HalvoroControls/KitText.h"

namespace halvoro {

// A small label telling where an entry came from: semibold 14, padded 8 × 3, radius 6;
// `manual` in the chip colours, `suggested` in the caution colours.
class SourceBadge final : public KitText {
    Q_OBJECT

  public:
    enum class Kind { manual, suggested };

    SourceBadge(Kind kind, const QString& text, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }
    QSize sizeHint() const override { return sizeFor(text()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The badge's look for views that paint it without a widget (a list row): the size
    // `text` takes, and the badge painted in `rect`. The widget paints itself the same way.
    static QSize sizeFor(const QString& text);
    static void paint(QPainter& painter, const QRect& rect, Kind kind, const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static void fill(QPainter& painter, const QRect& rect, Kind kind);

    Kind kind_;
};

}  // namespace halvoro
