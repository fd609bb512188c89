/*
 * Defines the two theme palettes as function-local statics, each built from literals on its first
 * call and kept for the rest of the process. Designated initializers must follow ThemePalette's
 * member order. hex(value, alpha) gives a colour its opacity, for example 0.12 for the washes.
 * Each gradient is written as first colour, second colour, start point and end point, and each
 * dock palette comes from the DockPalette function with the same theme name.
 */
#include "Support/HalvoroTheme/ThemePalette.h"

#include "Support/HalvoroTheme/ThemeColors.h"

namespace halvoro {

using ThemeColors::hex;

const ThemePalette& ThemePalette::koi() {
    // Every member is named here; a member that is left out would be default-constructed rather
    // than reported, so adding a field to ThemePalette means adding it to both tables.
    static const ThemePalette palette{
        .canvas = hex(0xECF1F8),
        .card = hex(0xFFFFFF),
        .chipFill = hex(0xFFFFFF),
        .keycapFill = hex(0xE4EBF4),
        .track = hex(0xD8E2EE),
        .toggleOff = hex(0xC2CEDD),
        .ink = hex(0x14181E),
        .rowLabel = hex(0x2E3744),
        .inkMuted = hex(0x525B68),
        .inkFaint = hex(0x8B95A3),
        .fieldText = hex(0x4B5563),
        .placeholder = hex(0x9BA5B3),
        .violet = hex(0x5C6CF2),
        .violetSoft = hex(0x8A7BF5),
        .violetWash = hex(0x5C6CF2, 0.12),
        .chipVioletBg = hex(0xE6E9FD),
        .keycapText = hex(0x4453DD),
        .positive = hex(0x1F8F67),
        .hairline = hex(0x14181E, 0.08),
        .hairlineStrong = hex(0x14181E, 0.14),
        .cardShadow = hex(0x283C78, 0.10),
        .dangerBg = hex(0xFCECEA),
        .dangerBorder = hex(0xF3CCC5),
        .dangerText = hex(0xC0392B),
        .cautionBg = hex(0xFBF1DA),
        .cautionBorder = hex(0xF0DCB0),
        .cautionText = hex(0xA9791A),
        .suggestBg = hex(0xEEF0FE),
        .suggestBorder = hex(0xDCE0FC),
        .violetBar = {hex(0x8A7BF5), hex(0x5C6CF2), UnitPoint::leading, UnitPoint::trailing},
        .violetActive = {hex(0x8A7BF5), hex(0x5C6CF2), UnitPoint::top, UnitPoint::bottom},
        .avatarFill = {hex(0x8A7BF5), hex(0x6FA8FF), UnitPoint::topLeading,
                       UnitPoint::bottomTrailing},
        .dock = DockPalette::koi(),
    };
    // The reference stays valid for the whole process, so callers may keep it.
    return palette;
}

const ThemePalette& ThemePalette::classic() {
    // Same layout as koi(), member for member. Only the literal values differ, and operator==
    // compares every field.
    static const ThemePalette palette{
        .canvas = hex(0xFAF7F1),
        .card = hex(0xFFFDF9),
        .chipFill = hex(0xFFFFFF),
        .keycapFill = hex(0xF1ECE2),
        .track = hex(0xEDE5D7),
        .toggleOff = hex(0xD8CFBF),
        .ink = hex(0x1B1813),
        .rowLabel = hex(0x3F392F),
        .inkMuted = hex(0x6F6555),
        .inkFaint = hex(0x9A907F),
        .fieldText = hex(0x5C5448),
        .placeholder = hex(0xA89E8C),
        .violet = hex(0x7C5CFF),
        .violetSoft = hex(0x9277FF),
        .violetWash = hex(0x7C5CFF, 0.12),
        .chipVioletBg = hex(0xEBE7FF),
        .keycapText = hex(0x5B3FD6),
        .positive = hex(0x28C840),
        .hairline = hex(0x1B1813, 0.08),
        .hairlineStrong = hex(0x1B1813, 0.14),
        .cardShadow = hex(0x1B1813, 0.05),
        .dangerBg = hex(0xFFF1EE),
        .dangerBorder = hex(0xF4CFC4),
        .dangerText = hex(0xC0392B),
        .cautionBg = hex(0xFBF1DC),
        .cautionBorder = hex(0xF0DCB0),
        .cautionText = hex(0x9A6A1A),
        .suggestBg = hex(0xF7F3FF),
        .suggestBorder = hex(0xE4DBFF),
        .violetBar = {hex(0x9277FF), hex(0x7C5CFF), UnitPoint::leading, UnitPoint::trailing},
        .violetActive = {hex(0x8A6BFF), hex(0x7C5CFF), UnitPoint::top, UnitPoint::bottom},
        .avatarFill = {hex(0x9277FF), hex(0x6FA8FF), UnitPoint::topLeading,
                       UnitPoint::bottomTrailing},
        .dock = DockPalette::classic(),
    };
    // Static initialization runs once even if the first calls come from several threads at the
    // same time.
    return palette;
}

}  // namespace halvoro
