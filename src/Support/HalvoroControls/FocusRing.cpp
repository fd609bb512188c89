#include "Support/HalvoroControls/FocusRing.h"

#include <QFocusEvent>
#include <QPainter>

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

void paint(QPainter& painter, const QRectF& rect, qreal cornerRadius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::strokeInside(painter, rect, cornerRadius, HalvoroTheme::violet(), 2.0);
    painter.restore();
}

}  // namespace halvoro::FocusRing
