/*
 * Builds the shadow layer and keeps it in step with its caster. The constructor parents the layer
 * to the host that hostFor picks. rebind then installs this layer as an event filter on the caster
 * and on every widget up to and including that host. Those filters call follow, which fixes the
 * layer's geometry, visibility and stacking, or call rebind again when a parent changes. Painting
 * hands the caster's rectangle to ShadowPainter and reads spec and opacity at that moment. The
 * layer tracks the caster through a QPointer and queues its own deletion once the caster is
 * destroyed.
 */
#include "Support/HalvoroTheme/DropShadow.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {

namespace {
// Dynamic property that markHost sets and hostFor reads to end its climb.
constexpr char kHostProperty[] = "halvoroShadowHost";
}  // namespace

// The returned layer is parented to the host, which owns it.
DropShadow* DropShadow::attach(QWidget* caster, std::function<ShadowSpec()> spec,
                               qreal cornerRadius, std::function<qreal()> opacity) {
    return new DropShadow(caster, std::move(spec), cornerRadius, std::move(opacity));
}

void DropShadow::markHost(QWidget* widget) {
    widget->setProperty(kHostProperty, true);
}

DropShadow::DropShadow(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
                       std::function<qreal()> opacity)
    : QWidget(hostFor(caster)),
      caster_(caster),
      spec_(std::move(spec)),
      cornerRadius_(cornerRadius),
      opacity_(std::move(opacity)) {
    // Clicks and hovers over the shadow reach the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Queued deletion, so the layer is not deleted inside the caster's own destruction signal.
    connect(caster, &QObject::destroyed, this, &QObject::deleteLater);
    // The first rebind both installs the filters and places the layer.
    rebind();
}

// Climbs from the caster's parent and stops at the first window, background-filling widget or
// marked host. A parentless widget is a window, so the result is null only when the caster itself
// has no parent.
QWidget* DropShadow::hostFor(const QWidget* caster) {
    QWidget* host = caster->parentWidget();
    while (host != nullptr && !host->isWindow() && !host->autoFillBackground() &&
           !host->property(kHostProperty).toBool()) {
        host = host->parentWidget();
    }
    return host;
}

// Removes the filters from the previous chain first, so after a reparent no widget that is no
// longer between caster and host keeps sending events here.
void DropShadow::rebind() {
    for (const QPointer<QWidget>& widget : watched_) {
        if (widget != nullptr) {
            widget->removeEventFilter(this);
        }
    }
    watched_.clear();
    if (caster_ == nullptr) {
        return;
    }
    QWidget* host = hostFor(caster_);
    if (host != parentWidget()) {
        setParent(host);
    }
    // For a caster inside a plain layout widget inside a card, the watched list becomes caster,
    // layout widget, card.
    for (QWidget* widget = caster_; widget != nullptr; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_ << widget;
        if (widget == host) {
            break;
        }
    }
    follow();
}

bool DropShadow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            // The layer is a child of the host and moves with it, so the host's own changes need
            // no follow. Changes to the caster and the widgets in between shift the caster within
            // the host.
            if (watched != parentWidget()) {
                follow();
            }
            break;
        case QEvent::ParentChange:
            // A parent change anywhere in the chain may change the host.
            rebind();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Example: a 100×40 caster at (20,30) in the host, offset (0,4), blur radius 8. Reach is 13, so
// the area is (7,21) to (133,100), and uniting it with the caster's rectangle leaves it unchanged.
void DropShadow::follow() {
    QWidget* host = parentWidget();
    if (caster_.isNull() || host == nullptr) {
        hide();
        return;
    }
    const ShadowSpec spec = spec_();
    const qreal reach = ShadowPainter::reach(spec);
    const QRect shape(caster_->mapTo(host, QPoint(0, 0)), caster_->size());
    const QRect area = QRectF(shape)
                           .translated(spec.offset)
                           .adjusted(-reach, -reach, reach, reach)
                           .toAlignedRect()
                           .united(shape);
    if (geometry() != area) {
        setGeometry(area);
    }
    // Hides the layer when the caster or any widget between it and the host is hidden.
    setVisible(caster_->isVisibleTo(host));
    // Under the branch of the host's children that holds the caster.
    QWidget* branch = caster_;
    // The loop ends because, after rebind, the host is an ancestor of the caster.
    while (branch->parentWidget() != host) {
        branch = branch->parentWidget();
    }
    const QObjectList& siblings = host->children();
    // Qt keeps a widget's children in stacking order, so the layer is in place when it sits
    // directly before the branch.
    if (siblings.indexOf(this) != siblings.indexOf(branch) - 1) {
        stackUnder(branch);  // restacking repaints, so only when out of place
    }
}

void DropShadow::paintEvent(QPaintEvent*) {
    if (caster_.isNull() || parentWidget() == nullptr) {
        return;
    }
    QPainter painter(this);
    if (opacity_) {
        painter.setOpacity(opacity_());
    }
    // The caster's top-left corner in this layer's coordinates; ShadowPainter adds the offset and
    // the blur itself.
    const QPoint origin = caster_->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    ShadowPainter::paint(painter, QRectF(origin, QSizeF(caster_->size())), cornerRadius_, spec_());
}

}  // namespace halvoro
