#include "AnswerPanel/SymbolView.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

SymbolView::SymbolView(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setSymbolSize(qreal size) {
    size_ = size;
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
    if (!name_.startsWith(u':')) {
        SystemSymbols::paint(painter, rect(), name_, size_, tint_);
        return;
    }
    // A template image: its shapes become the tint, its transparency stays.
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size_, size_) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        QSvgRenderer(name_).render(&imagePainter, QRectF(0, 0, size_, size_));
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        imagePainter.fillRect(QRectF(0, 0, size_, size_), tint_);
    }
    painter.drawImage(QPointF((width() - size_) / 2, (height() - size_) / 2), image);
}

}  // namespace halvoro
