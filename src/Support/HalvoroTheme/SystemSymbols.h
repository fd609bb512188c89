#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class QPainter;

// The system symbols the views name ("sparkles", "doc.on.doc"), drawn from the one name
// table in resources/symbols/symbols.txt. A symbol is a mask tinted in one colour at the
// size it is drawn, never a scaled bitmap. Drawing is main-thread only (it uses the
// pixmap cache); an unknown name draws nothing.
namespace halvoro::SystemSymbols {

// ":/halvoro/symbols/<name>.svg" when the table has the name.
std::optional<QString> resourcePath(QStringView name);
bool contains(QStringView name);
// Every name in the table, sorted.
QStringList names();

// The symbol fitted into `size` (device-independent pixels, aspect kept) in `tint`,
// rendered for `devicePixelRatio`. `name` may also be the resource path (":/...") of a
// template image, an SVG whose shapes are tinted the same way. Null for an unknown name or
// an empty size.
QPixmap pixmap(QStringView name, QSizeF size, const QColor& tint, qreal devicePixelRatio);

// Draws the symbol at `glyphSize` centred in `rect`, in `tint`, for the painter's device.
// Nothing clips it to `rect`.
void paint(QPainter& painter, const QRectF& rect, QStringView name, qreal glyphSize,
           const QColor& tint);

}  // namespace halvoro::SystemSymbols
