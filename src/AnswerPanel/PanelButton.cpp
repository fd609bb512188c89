/*
 * Draws the floating panels' buttons itself, while QAbstractButton keeps the click and pressed
 * state. The constructor fixes one of three styles; setTint and setSymbol store what paintEvent
 * draws, and sizeHint sizes the button from the symbol or from the label's font metrics. Setting a
 * symbol also calls updateGeometry, since the symbol size decides an icon button's hint.
 */
#include "AnswerPanel/PanelButton.h"

#include <QPainter>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

PanelButton::PanelButton(Style style, const QString& text, QWidget* parent)
    : QAbstractButton(parent), style_(style) {
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PanelButton::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

void PanelButton::setSymbol(const QString& name, qreal size) {
    symbol_ = name;
    symbolSize_ = size;
    updateGeometry();
    update();
}

QSize PanelButton::sizeHint() const {
    if (style_ == Style::icon) {
        // An icon button is a square 1.4 times the symbol size, rounded up: the default 12 gives
        // 16.8, so 17 × 17.
        const int side = static_cast<int>(std::ceil(symbolSize_ * 1.4));
        return {side, side};
    }
    const QFontMetrics metrics(font());
    // The label is padded 12 on each side for prominent and 6 for plain, plus 10 in height.
    const int padX = style_ == Style::prominent ? 12 : 6;
    return {metrics.horizontalAdvance(text()) + 2 * padX, metrics.height() + 10};
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.setOpacity(0.6);
    }
    const QRectF area = rect();
    switch (style_) {
        case Style::icon:
            SystemSymbols::paint(painter, area, symbol_, symbolSize_, tint_);
            return;
        case Style::prominent:
            painter.setPen(Qt::NoPen);
            painter.setBrush(tint_);
            painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            painter.setPen(isEnabled() ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, 0.7f));
            break;
        case Style::plain:
            painter.setPen(tint_);
            break;
    }
    painter.setFont(font());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace halvoro
