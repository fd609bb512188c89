/*
 * Resolves the current palette from the preference on every call. A macro generates one function
 * per palette member, each returning a copy of that member. palette maps the theme enum to one of
 * the two static palettes, and current returns a copy of the selected one.
 */
#include "Support/HalvoroTheme/HalvoroTheme.h"

#include "Support/AppPreferences.h"

namespace halvoro::HalvoroTheme {

namespace {
// Every accessor passes through here, so each call reads the preference anew.
const ThemePalette& currentPalette() {
    return palette(AppPreferences::appTheme());
}
}  // namespace

// Example: 0x7C5CFF gives red 124, green 92, blue 255 with full alpha; the masks drop any bits
// above the low 24.
QColor hexColor(std::uint64_t value) {
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xFF),
                           static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

// The alpha is written as QColor's 0–255 integer, so a half-transparent colour comes out as about
// 128, not 0.5.
QString styleSheetColor(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

ThemePalette current() {
    return currentPalette();
}

const ThemePalette& palette(AppPreferences::AppTheme theme) {
    // Only classic picks the classic palette; every other enum value falls to koi.
    return theme == AppPreferences::AppTheme::classic ? ThemePalette::classic()
                                                      : ThemePalette::koi();
}

// Each generated accessor returns by value, so the caller holds a copy of the palette member.
#define HALVORO_THEME_ACCESSOR(Type, member) \
    Type member() {                          \
        return currentPalette().member;      \
    }

HALVORO_THEME_ACCESSOR(QColor, canvas)
HALVORO_THEME_ACCESSOR(QColor, card)
HALVORO_THEME_ACCESSOR(QColor, chipFill)
HALVORO_THEME_ACCESSOR(QColor, keycapFill)
HALVORO_THEME_ACCESSOR(QColor, track)
HALVORO_THEME_ACCESSOR(QColor, toggleOff)
HALVORO_THEME_ACCESSOR(QColor, ink)
HALVORO_THEME_ACCESSOR(QColor, rowLabel)
HALVORO_THEME_ACCESSOR(QColor, inkMuted)
HALVORO_THEME_ACCESSOR(QColor, inkFaint)
HALVORO_THEME_ACCESSOR(QColor, fieldText)
HALVORO_THEME_ACCESSOR(QColor, placeholder)
HALVORO_THEME_ACCESSOR(QColor, violet)
HALVORO_THEME_ACCESSOR(QColor, violetSoft)
HALVORO_THEME_ACCESSOR(QColor, violetWash)
HALVORO_THEME_ACCESSOR(QColor, chipVioletBg)
HALVORO_THEME_ACCESSOR(QColor, keycapText)
HALVORO_THEME_ACCESSOR(QColor, positive)
HALVORO_THEME_ACCESSOR(QColor, hairline)
HALVORO_THEME_ACCESSOR(QColor, hairlineStrong)
HALVORO_THEME_ACCESSOR(QColor, cardShadow)
HALVORO_THEME_ACCESSOR(QColor, dangerBg)
HALVORO_THEME_ACCESSOR(QColor, dangerBorder)
HALVORO_THEME_ACCESSOR(QColor, dangerText)
HALVORO_THEME_ACCESSOR(QColor, cautionBg)
HALVORO_THEME_ACCESSOR(QColor, cautionBorder)
HALVORO_THEME_ACCESSOR(QColor, cautionText)
HALVORO_THEME_ACCESSOR(QColor, suggestBg)
HALVORO_THEME_ACCESSOR(QColor, suggestBorder)
HALVORO_THEME_ACCESSOR(ThemeGradient, violetBar)
HALVORO_THEME_ACCESSOR(ThemeGradient, violetActive)
HALVORO_THEME_ACCESSOR(ThemeGradient, avatarFill)
HALVORO_THEME_ACCESSOR(DockPalette, dock)

#undef HALVORO_THEME_ACCESSOR

}  // namespace halvoro::HalvoroTheme
