/*
 * Turns the fill's variant into what callers ask for: a brush for a given rectangle, or the colour
 * or the gradient alone, each empty when the fill holds the other kind.
 */
#include "Support/HalvoroTheme/ThemeFill.h"

namespace halvoro {

QBrush ThemeFill::brush(const QRectF& rect) const {
    if (const auto* gradient = std::get_if<ThemeGradient>(&value_)) {
        return QBrush(gradient->forRect(rect));
    }
    return QBrush(std::get<QColor>(value_));
}

std::optional<QColor> ThemeFill::color() const {
    if (const auto* color = std::get_if<QColor>(&value_)) {
        return *color;
    }
    return std::nullopt;
}

std::optional<ThemeGradient> ThemeFill::gradient() const {
    if (const auto* gradient = std::get_if<ThemeGradient>(&value_)) {
        return *gradient;
    }
    return std::nullopt;
}

}  // namespace halvoro
