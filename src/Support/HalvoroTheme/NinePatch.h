#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;

// Draws a large picture of a shape with straight sides (a card, its shadow) from a compact
// raster of it: the `border` device pixels along each edge are drawn as they are, and the
// middle, where every row and every column is alike, is one row or column stretched. A
// card thousands of pixels tall then costs a raster a few dozen pixels across.
namespace halvoro::NinePatch {

// The size, in device pixels, to rasterise for a picture `full` device pixels large: a
// side too short to stretch is kept, a longer one holds both borders and a short middle.
QSize compactSize(QSize full, int border);

// Paints the part `part` (logical coordinates) of the picture `full` device pixels large
// whose top left corner lies at `origin`, from `compact`, a raster of
// compactSize(full, border) carrying the device pixel ratio.
void draw(QPainter& painter, const QPixmap& compact, int border, QPointF origin, QSize full,
          const QRectF& part);

}  // namespace halvoro::NinePatch
