#pragma once

#include <QFont>

// The kit's fonts. Sizes are the design's points, which are device-independent pixels
// here, so a 15-point label is 15 pixels high at scale 1 on any screen resolution.
namespace halvoro::KitFonts {

// The family the app bundles and uses as its system font.
inline constexpr char systemFamily[] = "Inter";

// The system font at `points` in `weight` (Medium, DemiBold = semibold, Bold,
// ExtraBold = heavy).
QFont system(qreal points, QFont::Weight weight = QFont::Normal);
// The desktop's fixed-pitch font at `points` in `weight`.
QFont monospaced(qreal points, QFont::Weight weight = QFont::Normal);
// `font` with `tracking` points added after every character.
QFont tracked(QFont font, qreal tracking);
// A size in points as the point size Qt expects for the screens' logical resolution.
qreal qtPointSize(qreal points);

}  // namespace halvoro::KitFonts
