#include "Support/HalvoroControls/FocusRing.h"

#include <QFocusEvent>
#include <QPainter>
#include <algorithm>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro::FocusRing {

bool fromKeyboard(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
    }
}

void paint(QPainter& painter, const QRectF& rect, qreal cornerRadius, bool onFill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::strokeInside(painter, rect, cornerRadius, HalvoroTheme::violet(), kWidth);
    // A white line just inside the violet keeps the ring visible where the control itself is
    // violet (a primary button, a switch that is on, the selected sidebar row); on a white
    // control it disappears into the fill.
    const QRectF inner = rect.adjusted(kWidth, kWidth, -kWidth, -kWidth);
    if (onFill && inner.width() > 2 * kInnerWidth && inner.height() > 2 * kInnerWidth) {
        ContinuousCorners::strokeInside(painter, inner, std::max<qreal>(cornerRadius - kWidth, 0),
                                        Qt::white, kInnerWidth);
    }
    painter.restore();
}

}  // namespace halvoro::FocusRing
