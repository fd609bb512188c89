/*
 * Converts between Qt's y-down global space and the panels' y-up space anchored at the primary
 * screen's bottom-left. Each y flip subtracts from the primary screen's bottom edge.
 */
#include "Platform/ScreenCoordinates.h"

namespace halvoro::ScreenCoordinates {

namespace {

double primaryBottom(const QRectF& primary) {
    return primary.y() + primary.height();
}

}  // namespace

QRectF toYUp(const QRectF& qtRect, const QRectF& primary) {
    // With primary (0,0,1920,1080), a rect at y=100 with height 200 maps to y=1080−300=780.
    return QRectF(qtRect.x() - primary.x(), primaryBottom(primary) - (qtRect.y() + qtRect.height()),
                  qtRect.width(), qtRect.height());
}

QPointF pointerToYUp(QPoint qtPixel, const QRectF& primary) {
    return QPointF(qtPixel.x() - primary.x(), primaryBottom(primary) - qtPixel.y() - 1);
}

QPointF qtTopLeft(QPointF yUpOrigin, QSizeF size, const QRectF& primary) {
    return QPointF(yUpOrigin.x() + primary.x(),
                   primaryBottom(primary) - yUpOrigin.y() - size.height());
}

QPointF yUpOrigin(const QRectF& qtRect, const QRectF& primary) {
    return toYUp(qtRect, primary).topLeft();
}

}  // namespace halvoro::ScreenCoordinates
