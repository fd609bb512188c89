#pragma once

#include <QColor>
#include <cstdint>

#include "Support/HalvoroTheme/HalvoroTheme.h"

// Literal helpers for the palette tables only.
namespace halvoro::ThemeColors {

inline QColor hex(std::uint64_t value) {
    return HalvoroTheme::hexColor(value);
}

// Built at opacity 1, then given opacity `alpha`.
inline QColor hex(std::uint64_t value, double alpha) {
    QColor color = HalvoroTheme::hexColor(value);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

inline QColor white(double alpha = 1.0) {
    return hex(0xFFFFFF, alpha);
}

}  // namespace halvoro::ThemeColors
