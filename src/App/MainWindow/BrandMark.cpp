#include "App/MainWindow/BrandMark.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace halvoro {

BrandMark::BrandMark(int side, std::function<QColor()> tint, QWidget* parent)
    : QWidget(parent), tint_(std::move(tint)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void BrandMark::paintEvent(QPaintEvent*) {
    QSvgRenderer renderer(QString::fromLatin1(kImage));
    if (!renderer.isValid()) {
        return;
    }
    QSizeF fitted = renderer.defaultSize().toSizeF();
    if (fitted.isEmpty()) {
        fitted = size().toSizeF();
    }
    fitted.scale(size().toSizeF(), Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    QImage image(QSize(static_cast<int>(std::ceil(fitted.width() * ratio)),
                       static_cast<int>(std::ceil(fitted.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&imagePainter, QRectF(QPointF(0, 0), image.size().toSizeF()));
        // A template image: only its coverage counts, the colour is ours.
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        imagePainter.fillRect(image.rect(), tint_());
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                      image);
}

}  // namespace halvoro
