#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <functional>
#include <optional>

#include "Support/HalvoroTheme/ShadowSpec.h"
#include "Support/HalvoroTheme/ThemeFill.h"

namespace halvoro {

// How a StyledButton draws: a record per style. Colours are functions so they are read
// from the theme at every paint. A press only lowers the opacity of the whole button, its
// shadow included, at once and without animation.
struct ButtonStyle {
    qreal fontSize = 15;
    QFont::Weight weight = QFont::Normal;
    std::function<QColor()> label;
    std::function<ThemeFill()> fill;
    std::function<std::optional<QColor>()> border;      // 1 wide, inside the outline
    std::function<std::optional<ShadowSpec>()> shadow;  // cast outside the button
    // The look while disabled, part by part; an unset part keeps the enabled one.
    std::function<QColor()> disabledLabel;
    std::function<ThemeFill()> disabledFill;
    std::function<std::optional<ShadowSpec>()> disabledShadow;
    QMarginsF insets;
    qreal cornerRadius = 9;
    qreal pressedOpacity = 1;
    bool fullWidth = false;  // takes the whole width offered, label centred
};

namespace ButtonStyles {

// White bold 15 on the violet gradient, insets 16 × 10, a violet shadow; 0.85 pressed.
// Disabled, the fill pales to a wash of the violet and the shadow goes.
ButtonStyle primary(bool fullWidth);
// Semibold 15 in the field-text colour on white with a strong hairline, insets 14 × 9;
// 0.7 pressed; the label faint while disabled.
ButtonStyle ghost(bool fullWidth);
// Semibold 14.5 in the danger colours with their border, insets 14 × 9, never stretched;
// 0.8 pressed. It has no disabled look.
ButtonStyle danger();
// A text link: semibold `fontSize` in the theme's violet on no fill, no
// border and no shadow, insets 6 × 3 that leave the focus ring room around the text;
// 0.6 pressed, faint while disabled.
ButtonStyle link(qreal fontSize = 13);

}  // namespace ButtonStyles

// The styles under their kit names; each is the ButtonStyle of its function above.
struct PrimaryButtonStyle : ButtonStyle {
    explicit PrimaryButtonStyle(bool fullWidth) : ButtonStyle(ButtonStyles::primary(fullWidth)) {}
};
struct GhostButtonStyle : ButtonStyle {
    explicit GhostButtonStyle(bool fullWidth) : ButtonStyle(ButtonStyles::ghost(fullWidth)) {}
};
struct DangerButtonStyle : ButtonStyle {
    DangerButtonStyle() : ButtonStyle(ButtonStyles::danger()) {}
};

}  // namespace halvoro
