/*
 * Paints a fixed 38 × 22 switch from an on_ flag set once in the constructor. knobRect and fill
 * derive the knob's place and the track colour, and paintEvent draws the capsule, a shadow and the
 * knob from them.
 */
#include "App/Panes/MiniToggle.h"

#include <QPainter>

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

MiniToggle::MiniToggle(bool on, QWidget* parent) : QWidget(parent), on_(on) {
    setFixedSize(38, 22);
    setAccessibleName(on ? tr("On") : tr("Off"));
}

QRectF MiniToggle::knobRect() const {
    // The 18 px knob keeps a 2 px inset: at x 2 when off, and at 38 - 2 - 18 = 18 when on.
    return QRectF(on_ ? width() - 2 - 18 : 2, 2, 18, 18);
}

QColor MiniToggle::fill() const {
    return on_ ? HalvoroTheme::violet() : HalvoroTheme::track();
}

void MiniToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    // A radius of 11, half the height, rounds the ends. The shadow is the knob moved 1 px down in
    // black at alpha 51 of 255.
    painter.drawRoundedRect(QRectF(rect()), 11, 11);
    const QRectF knob = knobRect();
    painter.setBrush(QColor(0, 0, 0, 51));
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

}  // namespace halvoro
