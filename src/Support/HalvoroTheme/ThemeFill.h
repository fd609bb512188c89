#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>
#include <optional>
#include <variant>

#include "Support/HalvoroTheme/ThemeGradient.h"

namespace halvoro {

// A fill that is either one colour or a linear gradient; brush() makes the brush for
// the rectangle being filled.
class ThemeFill {
  public:
    ThemeFill() = default;                                          // no colour: fills nothing
    ThemeFill(const QColor& color) : value_(color) {}               // NOLINT: implicit by design
    ThemeFill(const ThemeGradient& gradient) : value_(gradient) {}  // NOLINT

    QBrush brush(const QRectF& rect) const;
    std::optional<QColor> color() const;
    std::optional<ThemeGradient> gradient() const;

    bool operator==(const ThemeFill&) const = default;

  private:
    std::variant<QColor, ThemeGradient> value_;
};

}  // namespace halvoro
