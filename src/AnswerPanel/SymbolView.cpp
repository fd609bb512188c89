/*
 * Paints one tinted symbol in a fixed square and lets mouse events pass to the widget beneath.
 * Each setter stores its value and repaints.
 */
#include "AnswerPanel/SymbolView.h"

#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

SymbolView::SymbolView(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setSymbolSize(qreal size) {
    size_ = size;
    // The side is the size rounded up, so 13.2 gives 14; sizeHint reports the same square.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    update();
}

void SymbolView::setTint(const QColor& tint) {
    tint_ = tint;
    update();
}

QSize SymbolView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SystemSymbols::paint(painter, rect(), name_, size_, tint_);
}

}  // namespace halvoro
