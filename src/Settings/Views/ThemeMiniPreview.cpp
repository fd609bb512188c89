/*
 * Paints a small mockup of the main window into a given rectangle, using the stored palette: a
 * fixed-width sidebar on the left and the remaining width as the content area. paint saves the
 * painter, splits the rectangle, draws the content area and then the sidebar, and restores the
 * painter so the helpers' brush, pen and render-hint changes never reach the caller. Each helper
 * stacks its shapes top to bottom with a running y offset and fixed pixel sizes that do not scale
 * with the rectangle.
 */
#include "Settings/Views/ThemeMiniPreview.h"

#include <QPainter>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {

namespace {

// Scales the existing alpha rather than replacing it, so an already translucent palette colour
// stays proportionally fainter; for example alpha 0.8 at opacity 0.55 becomes 0.44.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

void bar(QPainter& painter, qreal x, qreal y, qreal width, qreal height, qreal radius,
         const QBrush& brush) {
    ContinuousCorners::fill(painter, QRectF(x, y, width, height), radius, brush);
}

}  // namespace

void ThemeMiniPreview::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sidebar(rect.left(), rect.top(), sidebarWidth, rect.height());
    // Clamped at zero, so a rectangle narrower than 74 gives an empty main area instead of a
    // negative width; the sidebar keeps its full 74 either way.
    const QRectF main(sidebar.right(), rect.top(), std::max<qreal>(0, rect.width() - sidebarWidth),
                      rect.height());
    paintMain(painter, main);
    paintSidebar(painter, sidebar);
    painter.restore();
}

void ThemeMiniPreview::paintSidebar(QPainter& painter, const QRectF& rect) const {
    const DockPalette& dock = palette_.dock;
    painter.fillRect(rect, dock.background.brush(rect));
    const qreal left = rect.left() + 8;
    qreal y = rect.top() + 8;
    // Brand row: the mark and the name.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dock.brandTint);
    painter.drawEllipse(QRectF(left, y, 7, 7));
    bar(painter, left + 7 + 4, y + 1.5, 28, 4, 2, dock.brandText);
    // Moves past the 7-pixel mark plus 2 and 6 of spacing, so the active-item pill starts 15 below
    // the brand row's top.
    y += 7 + 2 + 6;
    // The pill spans the sidebar minus 8 on each side; at the default width of 74 it is 58 wide.
    const QRectF active(left, y, rect.width() - 16, 12);
    ShadowPainter::paint(painter, active, 4, ShadowSpec{dock.itemActiveShadow, 3, {0, 1}});
    ContinuousCorners::fill(painter, active, 4, dock.itemActiveFill.brush(active));
    y += 12 + 6;
    for (int item = 0; item < 3; ++item) {
        bar(painter, left, y, 38, 4, 3, withOpacity(dock.itemText, 0.55));
        y += 4 + 6;
    }
    // The hairline is optional and is dereferenced only when present.
    if (dock.trailingHairline) {
        painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()),
                         *dock.trailingHairline);
    }
}

void ThemeMiniPreview::paintMain(QPainter& painter, const QRectF& rect) const {
    painter.fillRect(rect, palette_.canvas);
    // The card is inset 11 on every side; when the main area is 22 or less in either dimension,
    // only the canvas is drawn.
    const QRectF card = rect.adjusted(11, 11, -11, -11);
    if (card.width() <= 0 || card.height() <= 0) {
        return;
    }
    // The shadow goes first so the card fill covers it inside the outline, and the hairline stroke
    // goes last, on top of the fill.
    ShadowPainter::paint(painter, card, 9, ShadowSpec{palette_.cardShadow, 4, {0, 2}});
    ContinuousCorners::fill(painter, card, 9, palette_.card);
    ContinuousCorners::strokeInside(painter, card, 9, palette_.hairline);
    const qreal left = card.left() + 10;
    qreal y = card.top() + 10;
    bar(painter, left, y, 60, 6, 3, palette_.ink);
    y += 6 + 6;
    bar(painter, left, y, 86, 4, 2, withOpacity(palette_.inkMuted, 0.7));
    y += 4 + 6;
    bar(painter, left, y, 72, 4, 2, withOpacity(palette_.inkMuted, 0.5));
    // Each bar moves y by its height plus 6, and the button gets 2 extra pixels of space above it.
    y += 4 + 6 + 2;
    const QRectF button(left, y, 46, 16);
    ContinuousCorners::fill(painter, button, 5, palette_.violetActive.forRect(button));
}

}  // namespace halvoro
