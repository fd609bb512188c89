/*
 * Paints the Waveform bars as rounded capsules centred in the widget, with either a violet
 * gradient or white at each bar's opacity. While animating, a precise 16 ms timer calls update().
 * Each paint reads the clock through referenceTime(), so the motion follows wall time, not the
 * frame count. setLevel only stores the value, and the next repaint shows it. paintBars is static,
 * so it can draw into any frame.
 */
#include "Indicator/WaveformView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Indicator/Waveform.h"

namespace halvoro {

namespace {
constexpr qreal kBarWidth = 3;
constexpr qreal kBarHeight = 28;
constexpr qreal kBarSpacing = 3;
// The row is 13 × 3 px of bars plus 12 × 3 px of gaps.
constexpr qreal kRowWidth = 75;  // 13 bars and 12 gaps
}  // namespace

WaveformView::WaveformView(QWidget* parent) : QWidget(parent) {
    // This leaves (84 − 75) / 2 = 4.5 px on each side, and 30 px of height fits the tallest 28 px
    // bar.
    setFixedSize(84, 30);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frames_.setInterval(16);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void WaveformView::setStyle(AppPreferences::WaveformStyle style) {
    style_ = style;
    update();
}

void WaveformView::setAnimating(bool animating) {
    // An active timer is left alone, so repeated calls do not restart its interval.
    if (animating && !frames_.isActive()) {
        frames_.start();
    } else if (!animating) {
        frames_.stop();
    }
}

void WaveformView::paintBars(QPainter& painter, const QRectF& frame, double level,
                             AppPreferences::WaveformStyle style, double t) {
    painter.setPen(Qt::NoPen);
    const qreal left = frame.left() + (frame.width() - kRowWidth) / 2;
    const qreal middle = frame.center().y();
    for (int i = 0; i < Waveform::barCount; ++i) {
        // Fractions of 0.22…1 give heights of about 6.2…28 px, centred on the middle line.
        const qreal height = kBarHeight * Waveform::barFraction(i, level, t);
        const QRectF bar(left + i * (kBarWidth + kBarSpacing), middle - height / 2, kBarWidth,
                         height);
        if (style == AppPreferences::WaveformStyle::violet) {
            // The gradient spans each bar's own height, so short bars also show the whole colour
            // range.
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, QColor::fromRgbF(0.71f, 0.549f, 1.0f));
            gradient.setColorAt(1, QColor::fromRgbF(0.486f, 0.361f, 1.0f));
            painter.setBrush(gradient);
        } else {
            painter.setBrush(
                QColor::fromRgbF(1, 1, 1, static_cast<float>(Waveform::monochromeOpacity(i))));
        }
        // A capsule scaled vertically: its corner radius follows the squeeze.
        const qreal rx = kBarWidth / 2;
        // For example, a 14 px bar gets ry 0.75 against rx 1.5.
        const qreal ry = rx * height / kBarHeight;
        painter.drawRoundedRect(bar, rx, ry);
    }
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBars(painter, rect(), level_, style_, Waveform::referenceTime());
}

}  // namespace halvoro
