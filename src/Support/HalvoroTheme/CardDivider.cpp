/*
 * Paints a line one pixel high in the hairline colour, stretched across whatever width its layout
 * gives it.
 */
#include "Support/HalvoroTheme/CardDivider.h"

#include <QPainter>

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

CardDivider::CardDivider(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(1);
}

void CardDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), HalvoroTheme::hairline());
}

}  // namespace halvoro
