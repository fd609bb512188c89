/*
 * Sizes the widget to the larger of the tile and the glyph, then paints the wash and the glyph
 * centred in it, reading both colours at paint time.
 */
#include "Support/HalvoroTheme/IconTile.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

IconTile::IconTile(const QString& glyph, qreal size, qreal corner, qreal glyphSize, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), corner_(corner), glyphSize_(glyphSize) {
    setFixedSize(sizeHint());
}

QSize IconTile::sizeHint() const {
    // Example: size 28 and glyphSize 30.4 give ceil 31, so the widget is 31 square and the 28 tile
    // sits inside it.
    const int side = static_cast<int>(std::lround(std::max(size_, std::ceil(glyphSize_))));
    return {side, side};
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    // The tile is rounded to whole pixels and then centred, so a 28 tile in a 31 widget starts at
    // 1.5.
    QRectF tile(0, 0, std::lround(size_), std::lround(size_));
    tile.moveCenter(area.center());
    ContinuousCorners::fill(painter, tile, corner_, HalvoroTheme::violetWash());
    // The glyph is laid out over the whole widget, not the tile, so a glyph larger than the tile
    // is not clipped.
    SystemSymbols::paint(painter, area, glyph_, glyphSize_, HalvoroTheme::violet());
}

}  // namespace halvoro
