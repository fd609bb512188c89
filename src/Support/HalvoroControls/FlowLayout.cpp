/*
 * Implements the flow layout as two static passes over sizes: measure finds the size a width
 * needs, and place gives each child its frame. The QLayout overrides feed both passes the size
 * hints of the visible items. Both passes share one wrapping rule, so heightForWidth agrees with
 * what setGeometry lays out, and changing the rule means changing both. The layout owns its items
 * and deletes them when it is destroyed.
 */
#include "Support/HalvoroControls/FlowLayout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoro {

FlowLayout::FlowLayout(qreal spacing, qreal lineSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt returns null once the list is empty, which ends the loop; each taken item is deleted
    // because the layout owns it.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

QSizeF FlowLayout::measure(const std::vector<QSizeF>& children, std::optional<qreal> width,
                           qreal spacing, qreal lineSpacing) {
    // With no width the limit is infinity, so nothing wraps and the result is one line.
    const qreal available = width.value_or(std::numeric_limits<qreal>::infinity());
    qreal x = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    qreal widest = 0;
    for (const QSizeF& child : children) {
        // The x > 0 test keeps the first child of a line where it is even when it is too wide, so
        // an oversized child never leaves an empty line behind it. x already includes the gap
        // after the previous child, so the test counts that gap.
        if (x > 0 && x + child.width() > available) {
            // Subtracting spacing drops the trailing gap that was added after the line's last
            // child.
            widest = std::max(widest, x - spacing);
            y += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        x += child.width() + spacing;
        lineHeight = std::max(lineHeight, child.height());
    }
    // Example: sizes 40×20, 30×24 and 50×20, spacing 8, lineSpacing 6, width 100. The third child
    // wraps at x = 86 (widest 78, y 30), and the result is 78 × 50. No children gives 0 × 0. The
    // min caps the reported width at the available width even when a child overflows.
    return {std::min(available, std::max(widest, x - spacing)), y + lineHeight};
}

std::vector<QRectF> FlowLayout::place(const std::vector<QSizeF>& children, const QRectF& bounds,
                                      qreal spacing, qreal lineSpacing) {
    std::vector<QRectF> frames;
    frames.reserve(children.size());
    qreal x = 0;
    qreal y = 0;
    qreal lineHeight = 0;
    for (const QSizeF& child : children) {
        // Same rule as in measure, tested against the width of bounds; x and y are offsets from
        // its top-left corner.
        if (x > 0 && x + child.width() > bounds.width()) {
            y += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        // Each frame keeps the child's size hint exactly: there is no stretching and no vertical
        // centring within the line.
        frames.emplace_back(QPointF(bounds.left() + x, bounds.top() + y), child);
        x += child.width() + spacing;
        lineHeight = std::max(lineHeight, child.height());
    }
    return frames;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // An out-of-range index yields null, which is how callers such as the destructor detect the
    // end.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    // Invalidating makes the parent ask for the sizes again now that a child is gone.
    invalidate();
    return item;
}

std::vector<QSizeF> FlowLayout::childSizes() const {
    std::vector<QSizeF> sizes;
    sizes.reserve(static_cast<std::size_t>(items_.size()));
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {  // hidden children take no room and no spacing
            sizes.emplace_back(item->sizeHint());
        }
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // Clamped at 0 so a tiny width cannot go negative; with width 0, measure puts every child on a
    // line of its own.
    const qreal inner = std::max(0, width - margins.left() - margins.right());
    const QSizeF needed = measure(childSizes(), inner, spacing_, lineSpacing_);
    return static_cast<int>(std::ceil(needed.height())) + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    // Unbounded, so the hint is one line: the widths plus the gaps between them, by the tallest
    // child.
    const QSizeF needed = measure(childSizes(), std::nullopt, spacing_, lineSpacing_);
    return QSize(static_cast<int>(std::ceil(needed.width())),
                 static_cast<int>(std::ceil(needed.height()))) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    // Only the margins, so the layout can be squeezed to any width; heightForWidth then supplies
    // the height that width needs.
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRectF bounds = rect.marginsRemoved(contentsMargins());
    const std::vector<QRectF> frames = place(childSizes(), bounds, spacing_, lineSpacing_);
    std::size_t next = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            // place returned frames only for the non-empty items, in the same order, so next walks
            // them in step and hidden items get no geometry. toRect rounds the fractional frames.
            item->setGeometry(frames[next++].toRect());
        }
    }
}

}  // namespace halvoro
