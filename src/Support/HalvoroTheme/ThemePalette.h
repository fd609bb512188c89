#pragma once

#include <QColor>

#include "Support/HalvoroTheme/DockPalette.h"
#include "Support/HalvoroTheme/ThemeGradient.h"

namespace halvoro {

// The colours of one theme: 29 colours, 3 gradients and the sidebar palette. Literal
// tables: no member is computed from another. Each of the two values is built on first
// use, once per process, and may then be read from any thread.
struct ThemePalette {
    QColor canvas;
    QColor card;
    QColor chipFill;
    QColor keycapFill;
    QColor track;
    QColor toggleOff;
    QColor ink;
    QColor rowLabel;
    QColor inkMuted;
    QColor inkFaint;
    QColor fieldText;
    QColor placeholder;
    QColor violet;
    QColor violetSoft;
    QColor violetWash;
    QColor chipVioletBg;
    QColor keycapText;
    QColor positive;
    QColor hairline;
    QColor hairlineStrong;
    QColor cardShadow;
    QColor dangerBg;
    QColor dangerBorder;
    QColor dangerText;
    QColor cautionBg;
    QColor cautionBorder;
    QColor cautionText;
    QColor suggestBg;
    QColor suggestBorder;
    ThemeGradient violetBar;
    ThemeGradient violetActive;
    ThemeGradient avatarFill;
    DockPalette dock;

    static const ThemePalette& koi();
    static const ThemePalette& classic();

    bool operator==(const ThemePalette&) const = default;
};

}  // namespace halvoro
