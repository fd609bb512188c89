/*
 * Draws a checkable switch from position_, a value from 0 to 1 that a QVariantAnimation moves
 * between off and on. Each toggled signal calls animateTo, which restarts the slide from wherever
 * the knob is now, so a reversal in mid-slide turns back smoothly. The static paint draws the
 * track, knob, shadow and optional ring from a position alone, so other painters can use it
 * without a widget.
 */
#include "Support/HalvoroControls/HalvoroToggle.h"

#include <QFocusEvent>
#include <QPainter>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {

namespace {
// Each channel, alpha included, is mixed linearly: t = 0 gives from, t = 1 gives to, and 0.5 gives
// the midpoint.
QColor blend(const QColor& from, const QColor& to, qreal t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}
}  // namespace

HalvoroToggle::HalvoroToggle(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation_.setDuration(animationMs);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toReal();
        update();
    });
    // Qt emits toggled only on a real change, so setting the value the switch already has starts
    // nothing.
    connect(this, &QAbstractButton::toggled, this, &HalvoroToggle::animateTo);
}

void HalvoroToggle::animateTo(bool on) {
    // A running slide is stopped where it is, and position_ becomes the new start value.
    animation_.stop();
    if (!isVisible()) {
        position_ = on ? 1.0 : 0.0;  // nobody sees it move, e.g. the first value of a new pane
        update();
        return;
    }
    animation_.setStartValue(position_);
    animation_.setEndValue(on ? 1.0 : 0.0);
    animation_.start();
}

void HalvoroToggle::paint(QPainter& painter, const QRectF& rect, qreal position, bool focusRing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 38 × 22 track is centred in rect, so a larger rect leaves margins around it.
    const QRectF track(rect.center().x() - 19, rect.center().y() - 11, 38, 22);
    ContinuousCorners::fill(painter, track, 11,
                            blend(HalvoroTheme::toggleOff(), HalvoroTheme::violet(), position));
    // The knob's left edge goes from 2 in (position 0) to 18 in (position 1), where its right edge
    // sits 2 in from the track's end; at 0.5 it is 10 in.
    const QRectF knob(track.left() + 2 + 16 * position, track.top() + 2, 18, 18);
    ShadowPainter::paint(painter, knob, 9,
                         ShadowSpec{QColor::fromRgbF(0, 0, 0, 0.2F), 1, QPointF(0, 1)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
    if (focusRing) {
        FocusRing::paint(painter, track, 11);
    }
    painter.restore();
}

void HalvoroToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), position_, keyboardFocus_ && hasFocus());
}

void HalvoroToggle::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void HalvoroToggle::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace halvoro
