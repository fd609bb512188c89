/*
 * Paints the mark's SVG resource over the whole widget, tinted with whatever colour the tint
 * function returns at that paint.
 */
#include "App/MainWindow/BrandMark.h"

#include <QPainter>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

BrandMark::BrandMark(int side, std::function<QColor()> tint, QWidget* parent)
    : QWidget(parent), tint_(std::move(tint)) {
    setFixedSize(side, side);
    // Clicks pass through to whatever lies beneath the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SystemSymbols::paint(painter, QRectF(rect()), QString::fromLatin1(kImage), width(), tint_());
}

}  // namespace halvoro
