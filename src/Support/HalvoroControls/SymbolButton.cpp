/*
 * Paints a square button holding one system symbol, dimmed while pressed, and records whether
 * keyboard input brought the focus. The focus events set that flag, and paintEvent reads it
 * through showsFocusRing() to draw the kit's ring only for keyboard focus.
 */
#include "Support/HalvoroControls/SymbolButton.h"

#include <QFocusEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr qreal kRingRadius = 6;
}

SymbolButton::SymbolButton(const QString& symbol, qreal glyphSize, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), glyphSize_(glyphSize) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SymbolButton::sizeHint() const {
    // The side is the glyph size rounded up plus the padding on both sides. At the default 13.5,
    // ceil gives 14, so the side is 14 + 2 × 4 = 22.
    const int side = static_cast<int>(std::ceil(glyphSize_)) + 2 * kPadding;
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!symbol_.isEmpty()) {
        painter.setOpacity(isDown() ? 0.6 : 1.0);
        SystemSymbols::paint(painter, QRectF(rect()), symbol_, glyphSize_,
                             HalvoroTheme::inkFaint());
        painter.setOpacity(1);
    }
    if (showsFocusRing()) {
        FocusRing::paint(painter, QRectF(rect()), kRingRadius, false);
    }
}

void SymbolButton::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void SymbolButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace halvoro
