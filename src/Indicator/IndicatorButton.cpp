/*
 * Paints both button kinds itself: a dimmed layer while pressed, a disc filling the whole widget,
 * and a symbol drawn by SystemSymbols. The finish kind picks its fill and symbol colour from
 * accented_.
 */
#include "Indicator/IndicatorButton.h"

#include <QPainter>

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

IndicatorButton::IndicatorButton(Kind kind, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    // Fixed at 30 × 30, the same as sizeHint, so the disc is always round.
    setFixedSize(30, 30);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(kind == Kind::cancel ? tr("Cancel") : tr("Finish"));
}

void IndicatorButton::setAccented(bool accented) {
    accented_ = accented;
    update();
}

void IndicatorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.setOpacity(0.7);
    }
    const QRectF disc = rect();
    painter.setPen(Qt::NoPen);
    if (kind_ == Kind::cancel) {
        painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.13f));
        painter.drawEllipse(disc);
        SystemSymbols::paint(painter, disc, u"xmark", 12, QColor::fromRgbF(1, 1, 1, 0.85f));
        // The cancel disc ignores accented_.
        return;
    }
    QColor check;
    if (accented_) {
        // A vertical gradient, violetSoft at the top edge to violet at the bottom.
        QLinearGradient gradient(disc.topLeft(), disc.bottomLeft());
        gradient.setColorAt(0, HalvoroTheme::violetSoft());
        gradient.setColorAt(1, HalvoroTheme::violet());
        painter.setBrush(gradient);
        check = Qt::white;
    } else {
        painter.setBrush(Qt::white);
        check = QColor(0x16, 0x13, 0x1E);
    }
    painter.drawEllipse(disc);
    SystemSymbols::paint(painter, disc, u"checkmark", 13, check);
}

}  // namespace halvoro
