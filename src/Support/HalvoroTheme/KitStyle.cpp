/*
 * Replaces the base style's scroll bar handling. sliderRect derives the handle from the option's
 * range, page step and position. subControlRect builds the groove, the two pages and the handle
 * from it and returns nothing for the other parts. hitTestComplexControl asks subControlRect, so
 * clicks and drawing always agree. drawComplexControl paints only the handle. All other controls
 * and metrics go to the base style.
 */
#include "Support/HalvoroTheme/KitStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <algorithm>

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {

// Also reported as PM_ScrollBarSliderMin, so the base style and sliderRect use the same minimum.
constexpr int kSliderMin = 28;
// Applied on every side: a bar 10 pixels across shows a handle 6 pixels across.
constexpr qreal kHandleInset = 2;

// The handle's rectangle along the whole bar: its length shows the page's share of the
// content, its place the value.
QRect sliderRect(const QStyleOptionSlider& bar) {
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // The range is computed in 64 bits, so a maximum minus minimum spanning all of int cannot
    // overflow. A page step below 1 counts as 1.
    const qint64 range = static_cast<qint64>(bar.maximum) - bar.minimum;
    int handle = length;
    if (range > 0) {
        const qint64 total = range + std::max(bar.pageStep, 1);
        // Example: length 200, range 0–800, page step 200 gives 200 × 200 / 1000 = 40. With no
        // range, the handle fills the bar.
        handle = static_cast<int>(static_cast<qint64>(length) * std::max(bar.pageStep, 1) / total);
        // On a bar shorter than 28, the lower bound becomes the length itself, so the clamp's
        // bounds stay ordered.
        handle = std::clamp(handle, std::min(kSliderMin, length), length);
    }
    // The position maps into the length the handle leaves free: value 400 of 800 over 160 free
    // pixels starts at 80. upsideDown mirrors it.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - handle, bar.upsideDown);
    return horizontal ? QRect(bar.rect.left() + start, bar.rect.top(), handle, bar.rect.height())
                      : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), handle);
}

}  // namespace

KitStyle::KitStyle(QStyle* base) : QProxyStyle(base) {}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            return scrollBarExtent;
        case PM_ScrollBarSliderMin:
            return kSliderMin;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl sub, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Non-scroll-bar controls, or options that are not slider options, go to the base style.
    if (control != CC_ScrollBar || bar == nullptr) {
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    const QRect slider = sliderRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (sub) {
        case SC_ScrollBarSlider:
            return slider;
        case SC_ScrollBarGroove:
            return bar->rect;
        case SC_ScrollBarSubPage:
            // The page before the handle ends one pixel short of it. It is empty when the handle
            // sits at the start, so nothing can hit it.
            return horizontal
                       ? QRect(bar->rect.topLeft(), QPoint(slider.left() - 1, bar->rect.bottom()))
                       : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), slider.top() - 1));
        case SC_ScrollBarAddPage:
            return horizontal
                       ? QRect(QPoint(slider.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                       : QRect(QPoint(bar->rect.left(), slider.bottom() + 1),
                               bar->rect.bottomRight());
        default:
            // An empty rectangle contains no point, so these parts are never hit or drawn.
            return {};  // no arrow buttons
    }
}

QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl control,
                                                   const QStyleOptionComplex* option,
                                                   const QPoint& point,
                                                   const QWidget* widget) const {
    if (control != CC_ScrollBar) {
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    }
    // The handle and the two pages tile the bar, so a point falls into at most one of them.
    for (const SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, sub, widget).contains(point)) {
            return sub;
        }
    }
    return SC_None;
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (bar->maximum <= bar->minimum) {
        return;  // nothing to scroll: no handle
    }
    // The handle darkens only when it is the active part and hovered or pressed; hovering a page
    // keeps it light.
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                        (bar->state & (State_MouseOver | State_Sunken));
    QColor handle = HalvoroTheme::ink();
    // The ink's own alpha is replaced, not scaled.
    handle.setAlphaF(active ? 0.45F : 0.22F);
    const QRectF area = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
                            .adjusted(kHandleInset, kHandleInset, -kHandleInset, -kHandleInset);
    // Half the shorter side gives fully round ends: a 6-pixel-wide handle gets radius 3.
    const qreal radius = std::min(area.width(), area.height()) / 2;
    // The painter belongs to the caller, so its pen, brush and hints are restored.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(handle);
    painter->drawRoundedRect(area, radius, radius);
    painter->restore();
}

}  // namespace halvoro
