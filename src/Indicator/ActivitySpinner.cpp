/*
 * Paints the spinner. A QTimer advances step_ and asks for a repaint, and paintEvent draws an
 * optional ring and twelve rotated spokes whose opacity falls with their distance behind step_.
 * showEvent and hideEvent start and stop the timer.
 */
#include "Indicator/ActivitySpinner.h"

#include <QPainter>
#include <QPainterPath>

namespace halvoro {

namespace {
constexpr int kSpokes = 12;
}

ActivitySpinner::ActivitySpinner(qreal diameter, QWidget* parent)
    : QWidget(parent), diameter_(diameter) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Integer division: 1000 / 12 gives 83 ms per step.
    timer_.setInterval(1000 / kSpokes);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ActivitySpinner::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

void ActivitySpinner::setRing(const QColor& ring, qreal ringDiameter) {
    ring_ = ring;
    ringDiameter_ = ringDiameter;
    update();
}

void ActivitySpinner::showEvent(QShowEvent*) {
    timer_.start();
}

void ActivitySpinner::hideEvent(QHideEvent*) {
    timer_.stop();
}

void ActivitySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (ringDiameter_ > 0 && ring_.alpha() > 0) {
        // Stroked inside its border: the line's centre sits half a line inside.
        painter.setPen(QPen(ring_, 1));
        painter.setBrush(Qt::NoBrush);
        const qreal r = ringDiameter_ / 2 - 0.5;
        painter.drawEllipse(centre, r, r);
    }
    const qreal outer = diameter_ / 2;
    const qreal inner = outer * 0.45;
    // For diameter 11.2: outer 5.6, inner 2.52, width 1.12; the width is at least 1 on small
    // spinners.
    const qreal width = std::max<qreal>(1.0, diameter_ / 10);
    painter.translate(centre);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is the brightest; the others trail off behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor color = tint_;
        // Age 0 keeps the tint's full alpha; age 11 keeps a quarter of it.
        color.setAlphaF(tint_.alphaF() * static_cast<float>(1.0 - 0.75 * age / (kSpokes - 1)));
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        // The outer end stops half a width short, so the round cap ends on the circle.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + width / 2));
        painter.restore();
    }
}

}  // namespace halvoro
