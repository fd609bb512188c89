/*
 * Draws one named symbol through SystemSymbols in a square widget whose size is fixed at
 * construction, and asks the tint callback for its colour on every paint, so a theme change shows
 * without rebuilding the widget.
 */
#include "App/Onboarding/SymbolGlyph.h"

#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

SymbolGlyph::SymbolGlyph(const QString& name, qreal glyphSize, std::function<QColor()> tint,
                         QWidget* parent)
    : QWidget(parent), name_(name), glyphSize_(glyphSize), tint_(std::move(tint)) {
    setFixedSize(sizeHint());
}

QSize SymbolGlyph::sizeHint() const {
    // The square is 1.2 times the glyph size, rounded up: a glyph of 18.5 gives 22.2, so the
    // widget is 23 by 23.
    const int side = static_cast<int>(std::ceil(glyphSize_ * 1.2));
    return {side, side};
}

void SymbolGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SystemSymbols::paint(painter, rect(), name_, glyphSize_, tint_());
}

}  // namespace halvoro
