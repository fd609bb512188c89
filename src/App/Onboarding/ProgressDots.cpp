/*
 * Draws a row of step dots, the current one 8 across and violet and every other one 6 across, with
 * 6 between neighbours, centred in whatever width the widget is given. setPosition stores the
 * count and index, then asks for new geometry and a repaint, because the hinted width depends on
 * the count.
 */
#include "App/Onboarding/ProgressDots.h"

#include <QPainter>

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {
constexpr qreal kCurrent = 8;
constexpr qreal kOther = 6;
constexpr qreal kSpacing = 6;
}  // namespace

ProgressDots::ProgressDots(QWidget* parent) : QWidget(parent) {
    // Fixed in both directions, so the widget keeps exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ProgressDots::setPosition(int count, int index) {
    count_ = count;
    index_ = index;
    updateGeometry();
    update();
}

QSize ProgressDots::sizeHint() const {
    if (count_ <= 0) {
        // With no dots the width is zero, but the height is still that of a current dot.
        return {0, static_cast<int>(kCurrent)};
    }
    // Counts one dot at the current size and the rest at the smaller size. With 4 dots: 8 + 3×6 +
    // 3×6 = 44 pixels.
    const qreal width = kCurrent + (count_ - 1) * kOther + (count_ - 1) * kSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kCurrent)};
}

void ProgressDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal middle = height() / 2.0;
    // Starts at the left edge of the hinted width centred in the real width. Each dot is centred
    // on the same middle line, so the larger current dot and the smaller ones line up.
    qreal x = (width() - sizeHint().width()) / 2.0;
    for (int i = 0; i < count_; ++i) {
        const qreal side = i == index_ ? kCurrent : kOther;
        painter.setBrush(i == index_ ? HalvoroTheme::violet() : HalvoroTheme::hairlineStrong());
        painter.drawEllipse(QRectF(x, middle - side / 2, side, side));
        x += side + kSpacing;
    }
}

}  // namespace halvoro
