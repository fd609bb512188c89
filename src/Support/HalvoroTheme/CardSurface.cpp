#include "Support/HalvoroTheme/CardSurface.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

CardSurface::CardSurface(qreal padding, QWidget* parent)
    : QWidget(parent), padding_(padding), layout_(new QVBoxLayout(this)) {
    const int inset = static_cast<int>(std::lround(padding));
    layout_->setContentsMargins(inset, inset, inset, inset);
    layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    attachShadow();
}

void CardSurface::attachShadow() {
    if (shadow_ != nullptr || parentWidget() == nullptr) {
        return;
    }
    shadow_ = DropShadow::attach(
        this,
        [] {
            return ShadowSpec{HalvoroTheme::cardShadow(), 5, QPointF(0, 2)};
        },
        cornerRadius);
}

bool CardSurface::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        attachShadow();
    }
    return QWidget::event(event);
}

void CardSurface::paintCard(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::fill(painter, rect, cornerRadius, HalvoroTheme::card());
    ContinuousCorners::strokeInside(painter, rect, cornerRadius, HalvoroTheme::hairline());
    painter.restore();
}

void CardSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter, rect());
}

}  // namespace halvoro
