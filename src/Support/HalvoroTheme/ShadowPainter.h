#pragma once

#include <QRectF>

#include "Support/HalvoroTheme/ShadowSpec.h"

class QPainter;

// Paints the blurred shadow of a continuous-corner shape, from a cached image: the blur is
// computed once per shape size, corner and radius (and tinted once per colour), so a
// repaint costs one image draw. Main thread only (it uses the pixmap cache).
namespace halvoro::ShadowPainter {

// How far the shadow of `spec` reaches beyond the shape on each side.
qreal reach(const ShadowSpec& spec);

// Paints the ring of shadow around `shape`; the middle, which the shape covers, is left
// out to save the blending.
void paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, const ShadowSpec& spec);

}  // namespace halvoro::ShadowPainter
