#include "Support/HalvoroTheme/DropShadow.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {

DropShadow* DropShadow::attach(QWidget* caster, std::function<ShadowSpec()> spec,
                               qreal cornerRadius, std::function<qreal()> opacity) {
    return new DropShadow(caster, std::move(spec), cornerRadius, std::move(opacity));
}

DropShadow::DropShadow(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
                       std::function<qreal()> opacity)
    : QWidget(caster->parentWidget()),
      caster_(caster),
      spec_(std::move(spec)),
      cornerRadius_(cornerRadius),
      opacity_(std::move(opacity)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    caster->installEventFilter(this);
    connect(caster, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caster_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                follow();
                break;
            case QEvent::ParentChange:
                setParent(caster_->parentWidget());
                follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DropShadow::follow() {
    if (caster_.isNull() || parentWidget() == nullptr) {
        hide();
        return;
    }
    const ShadowSpec spec = spec_();
    const qreal reach = ShadowPainter::reach(spec);
    const QRectF shape(caster_->geometry());
    const QRect area = shape.translated(spec.offset)
                           .adjusted(-reach, -reach, reach, reach)
                           .toAlignedRect()
                           .united(caster_->geometry());
    if (geometry() != area) {
        setGeometry(area);
    }
    setVisible(caster_->isVisibleTo(parentWidget()));
    stackUnder(caster_);
}

void DropShadow::paintEvent(QPaintEvent*) {
    if (caster_.isNull()) {
        return;
    }
    QPainter painter(this);
    if (opacity_) {
        painter.setOpacity(opacity_());
    }
    const QRectF shape(QPointF(caster_->geometry().topLeft() - geometry().topLeft()),
                       QSizeF(caster_->size()));
    ShadowPainter::paint(painter, shape, cornerRadius_, spec_());
}

}  // namespace halvoro
