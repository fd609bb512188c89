#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "Support/HalvoroTheme/DockPalette.h"
#include "Support/HalvoroTheme/ThemeGradient.h"
#include "Support/HalvoroTheme/ThemePalette.h"
#include "Support/PreferenceEnums.h"

// The one access point through which views read a colour of the current theme.
//
// Every accessor reads the "appTheme" preference from the standard user defaults afresh:
// "classic" (exactly) selects the classic palette, anything else or nothing the koi one.
// Nothing is cached or observed, so a change shows at the next read; a view that must
// follow a change observes the preference itself. Callable from any thread.
namespace halvoro::HalvoroTheme {

// An opaque sRGB colour from #RRGGBB in the low 24 bits; higher bits are ignored.
QColor hexColor(std::uint64_t value);
// `color` as a style sheet writes it, its transparency kept: "rgba(r, g, b, a)".
QString styleSheetColor(const QColor& color);

ThemePalette current();
// The palette of `theme`, whatever the preference says (the theme previews use it).
const ThemePalette& palette(AppPreferences::AppTheme theme);

QColor canvas();
QColor card();
QColor chipFill();
QColor keycapFill();
QColor track();
QColor toggleOff();
QColor ink();
QColor rowLabel();
QColor inkMuted();
QColor inkFaint();
QColor fieldText();
QColor placeholder();
QColor violet();
QColor violetSoft();
QColor violetWash();
QColor chipVioletBg();
QColor keycapText();
QColor positive();
QColor hairline();
QColor hairlineStrong();
QColor cardShadow();
QColor dangerBg();
QColor dangerBorder();
QColor dangerText();
QColor cautionBg();
QColor cautionBorder();
QColor cautionText();
QColor suggestBg();
QColor suggestBorder();
ThemeGradient violetBar();
ThemeGradient violetActive();
ThemeGradient avatarFill();
DockPalette dock();

}  // namespace halvoro::HalvoroTheme
