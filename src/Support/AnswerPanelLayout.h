#pragma once

#include <QSizeF>

namespace halvoro::AnswerPanelLayout {

// Size limits of the floating answer panel, in points (width × height).
inline constexpr QSizeF minimumSize{560, 360};
inline constexpr QSizeF defaultSize{560, 360};
inline constexpr QSizeF maximumSize{1100, 820};
inline constexpr double maximumContentScale = 1.45;

// How much the panel scales its content at this size: the smaller of the two ratios to
// the default size, kept within 1...maximumContentScale.
double contentScale(double width, double height);

// Raises each side to the minimum, then lowers it to the maximum. A NaN side ends at
// the minimum, so the result is always within the limits.
QSizeF clamped(double width, double height);

}  // namespace halvoro::AnswerPanelLayout
