/*
 * Draws a row of dots centred in the widget, each pulsing between half and full radius. A 16 ms
 * timer only calls update(); each paint works out every dot's scale from the time since the widget
 * was shown. showEvent starts the clock and the timer, and hideEvent stops them. While not
 * animating, every dot is painted at half scale.
 */
#include "Indicator/ProcessingDots.h"

#include <QEasingCurve>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace halvoro {

namespace {
constexpr double kDot = 7;
constexpr double kSpacing = 5;
constexpr double kHalfPeriod = 0.45;
constexpr double kStagger = 0.15;
}  // namespace

ProcessingDots::ProcessingDots(int dotCount, QWidget* parent)
    : QWidget(parent), dotCount_(std::max(0, dotCount)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double ProcessingDots::dotScale(int index, double elapsed) {
    // Phase counts half-periods since dot `index` began. For example, dot 2 at 0.75 s gives (0.75
    // − 0.30) / 0.45 = 1.0.
    const double phase = (elapsed - index * kStagger) / kHalfPeriod;
    // Before its staggered start, a dot rests at half size.
    if (phase <= 0) {
        return 0.5;
    }
    const double whole = std::floor(phase);
    double progress = phase - whole;
    // Odd half-periods run backward, so the dot grows, then shrinks. For example, phase 1.25 gives
    // progress 0.75.
    if (static_cast<long long>(whole) % 2 == 1) {
        progress = 1 - progress;  // on the way back
    }
    static const QEasingCurve easeInOut(QEasingCurve::InOutQuad);
    // The eased progress 0…1 maps to scale 0.5…1. For example, progress 0.25 eases to 0.125,
    // giving scale 0.5625.
    return 0.5 + 0.5 * easeInOut.valueForProgress(progress);
}

void ProcessingDots::showEvent(QShowEvent*) {
    animating_ = true;
    since_.start();
    frames_.start();
}

void ProcessingDots::hideEvent(QHideEvent*) {
    animating_ = false;
    frames_.stop();
}

void ProcessingDots::paintEvent(QPaintEvent*) {
    if (dotCount_ == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.9f));
    // For example, three dots are 3 × 7 + 2 × 5 = 31 px wide. The row is centred by halving the
    // leftover width.
    const double rowWidth = dotCount_ * kDot + (dotCount_ - 1) * kSpacing;
    const double left = (width() - rowWidth) / 2;
    // The clock is read only while animating, because it is started in showEvent.
    const double elapsed = animating_ ? since_.elapsed() / 1000.0 : 0;
    for (int i = 0; i < dotCount_; ++i) {
        const double scale = animating_ ? dotScale(i, elapsed) : 0.5;
        // Dot centres are 12 px apart, and the row sits on the widget's vertical middle.
        const QPointF centre(left + i * (kDot + kSpacing) + kDot / 2, height() / 2.0);
        painter.drawEllipse(centre, kDot / 2 * scale, kDot / 2 * scale);
    }
}

}  // namespace halvoro
