/*
 * Shows one system symbol as a fixed-size decorative widget. Its colour comes from a callback run
 * at each paint, so a theme change shows at the next repaint without resetting the glyph.
 */
#include "Support/HalvoroControls/SymbolGlyph.h"

#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

SymbolGlyph::SymbolGlyph(const QString& name, qreal glyphSize, std::function<QColor()> tint,
                         QWidget* parent)
    : QWidget(parent), name_(name), glyphSize_(glyphSize), tint_(std::move(tint)) {
    setFixedSize(sizeHint());
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void SymbolGlyph::setSymbol(const QString& name, std::function<QColor()> tint) {
    name_ = name;
    tint_ = std::move(tint);
    update();
}

QSize SymbolGlyph::sizeHint() const {
    // The side is 1.2 × the glyph size, rounded up: 13.5 gives 16.2, so the side is 17.
    const int side = static_cast<int>(std::ceil(glyphSize_ * 1.2));
    return {side, side};
}

void SymbolGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SystemSymbols::paint(painter, QRectF(rect()), name_, glyphSize_, tint_());
}

}  // namespace halvoro
