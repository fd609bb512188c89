#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include "Support/HalvoroTheme/ShadowSpec.h"

class QPainter;

// Paints the blurred shadow of a continuous-corner shape, from a cached image: the blur is
// computed once per corner, radius and colour for every shape too large to matter (its
// middle rows and columns are alike, so a small shadow is stretched), and once per size
// for smaller ones; a repaint costs a few image draws. Main thread only (it uses the
// pixmap cache).
namespace halvoro::ShadowPainter {

// How far the shadow of `spec` reaches beyond the shape on each side.
qreal reach(const ShadowSpec& spec);

// The room, in device pixels, that image() leaves on each side of the shape.
int margin(const ShadowSpec& spec, qreal ratio);

// The whole shadow of a shape `shape` device pixels large, tinted, with margin() pixels of
// room on every side, at `ratio` device pixels per point.
QImage image(QSize shape, qreal cornerRadius, const ShadowSpec& spec, qreal ratio);

// Paints the ring of shadow around `shape`; the middle, which the shape covers, is left
// out to save the blending.
void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, const ShadowSpec& spec);

}  // namespace halvoro::ShadowPainter
