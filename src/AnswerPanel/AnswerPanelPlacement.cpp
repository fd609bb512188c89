/*
 * Places the answer panel with the indicator's screen rule. centeredOrigin takes half the size off
 * the frame's centre, so centre (500, 400) and size 200×100 give (400, 350).
 */
#include "AnswerPanel/AnswerPanelPlacement.h"

#include "Indicator/IndicatorPlacement.h"

namespace halvoro::AnswerPanelPlacement {

QRectF screenFrame(QPointF point, const std::vector<QRectF>& frames, const QRectF& fallback) {
    return IndicatorPlacement::screenFrame(point, frames, fallback);
}

QPointF centeredOrigin(const QRectF& frame, QSizeF size) {
    return {frame.center().x() - size.width() / 2, frame.center().y() - size.height() / 2};
}

}  // namespace halvoro::AnswerPanelPlacement
