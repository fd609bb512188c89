/*
 * Defines two palettes as function-local statics. Each is built once, on its first call, and
 * returned by reference, so every caller shares the same instance.
 */
#include "Support/HalvoroTheme/DockPalette.h"

#include "Support/HalvoroTheme/ThemeColors.h"

namespace halvoro {

using ThemeColors::hex;
using ThemeColors::white;

const DockPalette& DockPalette::koi() {
    // The koi palette: a light top-to-bottom gradient background and a faint trailing hairline.
    // The active item has a gradient fill and a translucent shadow in its tint.
    static const DockPalette palette{
        .background =
            ThemeGradient{hex(0xF4F7FB), hex(0xE7EEF7), UnitPoint::top, UnitPoint::bottom},
        .trailingHairline = hex(0x14181E, 0.08),
        .brandText = hex(0x14181E),
        .brandTint = hex(0x5C6CF2),
        .group = hex(0x8B95A3),
        .itemText = hex(0x525B68),
        .itemActiveText = white(),
        .itemActiveFill =
            ThemeGradient{hex(0x8A7BF5), hex(0x5C6CF2), UnitPoint::top, UnitPoint::bottom},
        .itemActiveShadow = hex(0x5C6CF2, 0.32),
        .accountName = hex(0x14181E),
        .accountSub = hex(0x8B95A3),
        .accountChip = white(0.70),
        .accountChipBorder = hex(0x14181E, 0.08),
        .accountActive = hex(0x5C6CF2, 0.14),
        .windowFlash = hex(0xEEF3F8),
    };
    return palette;
}

const DockPalette& DockPalette::classic() {
    // The classic palette: a flat dark background with white brand and active text. It has no
    // trailing hairline and no account chip border, so both are left as std::nullopt.
    static const DockPalette palette{
        .background = hex(0x211D2E),
        .trailingHairline = std::nullopt,
        .brandText = white(),
        .brandTint = white(),
        .group = hex(0x7B7393),
        .itemText = hex(0xBCB4CF),
        .itemActiveText = white(),
        .itemActiveFill =
            ThemeGradient{hex(0x8A6BFF), hex(0x7C5CFF), UnitPoint::top, UnitPoint::bottom},
        .itemActiveShadow = hex(0x7C5CFF, 0.40),
        .accountName = white(),
        .accountSub = hex(0x8B83A0),
        .accountChip = white(0.05),
        .accountChipBorder = std::nullopt,
        .accountActive = hex(0x7C5CFF, 0.28),
        .windowFlash = hex(0x211D2E),
    };
    return palette;
}

}  // namespace halvoro
