#pragma once

#include <QPointer>

#include <QRectF>
#include <QVBoxLayout>
#include <QWidget>
#include "Support/HalvoroTheme/DropShadow.h"

class QPainter;

namespace halvoro {

// A card: its content padded by `padding` on every edge, across the full width it is
// offered with the content at the leading edge, on the theme's card colour in a
// continuous-corner rectangle of radius 14 with a hairline inside the outline, casting
// the theme's card shadow (blur 5, 2 down).
class CardSurface : public QWidget {
    Q_OBJECT

  public:
    static constexpr qreal cornerRadius = 14;

    explicit CardSurface(qreal padding, QWidget* parent = nullptr);

    // Where the card's content goes: a vertical stack, no spacing, leading-aligned.
    QVBoxLayout* contentLayout() const { return layout_; }
    qreal padding() const { return padding_; }
    DropShadow* shadow() const { return shadow_; }

    // The card's fill and border in `rect`, for delegates that draw a card themselves.
    static void paintCard(QPainter& painter, const QRectF& rect);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void attachShadow();

    qreal padding_;
    QVBoxLayout* layout_;
    QPointer<DropShadow> shadow_;
};

}  // namespace halvoro
