#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace halvoro::AnswerPanelPlacement {

// Placement of the answer panel, in the panels' y-up space.

// The first frame that holds the point (the indicator's rule), else the fallback.
QRectF screenFrame(QPointF point, const std::vector<QRectF>& frames, const QRectF& fallback);

// The origin that centres `size` in `frame`.
QPointF centeredOrigin(const QRectF& frame, QSizeF size);

}  // namespace halvoro::AnswerPanelPlacement
