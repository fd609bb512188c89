/*
 * Animates twelve spokes by advancing step_ on a timer and repainting. Each spoke's alpha is set
 * by how many steps it trails the current one. Show and hide events start and stop the timer.
 */
#include "Support/HalvoroControls/Spinner.h"

#include <QPainter>
#include <cmath>

namespace halvoro {

namespace {
constexpr int kSpokes = 12;
}  // namespace

Spinner::Spinner(Size size, std::function<QColor()> tint, QWidget* parent)
    : QWidget(parent), size_(size), tint_(std::move(tint)) {
    setFixedSize(sizeHint());
    setAccessibleName(tr("In progress"));
    // 1000 / 12 gives 83 ms per step, so a full turn takes about a second.
    timer_.setInterval(1000 / kSpokes);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

QSize Spinner::sizeHint() const {
    return size_ == Size::small ? QSize(16, 16) : QSize(20, 20);
}

void Spinner::showEvent(QShowEvent* event) {
    timer_.start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.5;
    QColor color = tint_();
    const float alpha = color.alphaF();
    painter.translate(rect().center() + QPointF(0.5, 0.5));
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the trail fades behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        // Alpha falls from the tint's full alpha at age 0 to 1 − 11/12 × 0.85 ≈ 0.22 of it at age
        // 11.
        color.setAlphaF(alpha * (1.0F - static_cast<float>(age) / kSpokes * 0.85F));
        painter.setPen(QPen(color, side / 10.0, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2.0 * M_PI * i / kSpokes;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        // Spokes run from half the radius to half a pen width short of the rim, so the round cap
        // stays inside.
        painter.drawLine(direction * inner, direction * (outer - side / 20.0));
    }
}

}  // namespace halvoro
