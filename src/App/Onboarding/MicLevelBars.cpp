/*
 * Paints fifteen capsule bars in a row centred in the widget. Each bar is 4 wide and up to 48
 * high, and its height comes from barScale at the time and level read through the two callbacks at
 * each paint. The 16 ms timer runs only between show and hide, and each tick only schedules a
 * repaint.
 */
#include "App/Onboarding/MicLevelBars.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include "App/Onboarding/BarScale.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {
constexpr qreal kBarWidth = 4;
constexpr qreal kBarHeight = 48;
constexpr qreal kSpacing = 4;
// 2001-01-01T00:00:00Z in seconds since the Unix epoch.
constexpr double kReferenceEpoch = 978307200.0;
}  // namespace

MicLevelBars::MicLevelBars(std::function<float()> level, std::function<double()> seconds,
                           QWidget* parent)
    : QWidget(parent), level_(std::move(level)), seconds_(std::move(seconds)) {
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double MicLevelBars::referenceSeconds() {
    // The millisecond clock is turned into seconds, then shifted from the Unix epoch to the 2001
    // reference.
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - kReferenceEpoch;
}

void MicLevelBars::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    frames_.start();
}

void MicLevelBars::hideEvent(QHideEvent* event) {
    frames_.stop();
    QWidget::hideEvent(event);
}

void MicLevelBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double t = seconds_();
    const double level = level_();
    // Row width is 15·4 + 14·4 = 116; x starts half the leftover space in, and goes negative when
    // the widget is narrower than the row.
    const qreal rowWidth = kBars * kBarWidth + (kBars - 1) * kSpacing;
    qreal x = (width() - rowWidth) / 2.0;
    const qreal middle = height() / 2.0;
    const auto gradient = HalvoroTheme::violetBar();
    for (int i = 0; i < kBars; ++i) {
        // barScale returns 0.12 to 1, so a bar is 5.76 to 48 high, centred on the middle line.
        const qreal h = kBarHeight * barScale(i, t, level);
        const QRectF bar(x, middle - h / 2, kBarWidth, h);
        QPainterPath capsule;
        // A corner radius of half the bar width rounds both ends into a capsule.
        capsule.addRoundedRect(bar, kBarWidth / 2, kBarWidth / 2);
        painter.fillPath(capsule, gradient.forRect(bar));
        x += kBarWidth + kSpacing;
    }
}

}  // namespace halvoro
