#pragma once

#include "Support/HalvoroControls/ButtonStyle.h"

// The compact buttons of the dictionary's suggestion rows: 13 pt labels, insets 10 × 4,
// corner radius 7.
namespace halvoro::MiniButtonStyles {

// Bold white on violet; 0.85 pressed.
ButtonStyle primary();
// Semibold faint ink on white with a strong hairline; 0.7 pressed.
ButtonStyle ghost();

}  // namespace halvoro::MiniButtonStyles

namespace halvoro {

// The compact styles under their kit names.
struct MiniPrimaryButtonStyle : ButtonStyle {
    MiniPrimaryButtonStyle() : ButtonStyle(MiniButtonStyles::primary()) {}
};
struct MiniGhostButtonStyle : ButtonStyle {
    MiniGhostButtonStyle() : ButtonStyle(MiniButtonStyles::ghost()) {}
};

}  // namespace halvoro
