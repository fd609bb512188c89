/*
 * Builds the kit's button styles as ButtonStyle records using designated initialisers. Every
 * colour is a lambda that asks the theme only when it is called, so a theme switch shows at the
 * next paint without rebuilding the style. Fields that are left out keep the struct's defaults. An
 * empty disabled function means that part reuses its enabled look.
 */
#include "Support/HalvoroControls/ButtonStyle.h"

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro::ButtonStyles {

namespace {
// How much of the violet a disabled primary button keeps: it reads as the same button,
// plainly out of reach, on either theme's canvas.
constexpr float kDisabledWash = 0.4F;
}  // namespace

// Shadow and disabled fill both read the violet at call time. Disabled, the fill becomes that
// violet at kDisabledWash and the shadow lambda returns nothing.
ButtonStyle primary(bool fullWidth) {
    return {
        .fontSize = 15,
        .weight = QFont::Bold,
        .label = [] { return QColor(Qt::white); },
        .fill = [] { return ThemeFill(HalvoroTheme::violetActive()); },
        .border = [] { return std::optional<QColor>(); },
        .shadow =
            [] {
                // The shadow is the violet at 0.3 alpha, with 6 and a downward offset of (0, 3)
                // passed to ShadowSpec.
                QColor color = HalvoroTheme::violet();
                color.setAlphaF(0.3F);
                return std::optional(ShadowSpec{color, 6, QPointF(0, 3)});
            },
        .disabledFill =
            [] {
                QColor wash = HalvoroTheme::violet();
                wash.setAlphaF(kDisabledWash);
                return ThemeFill(wash);
            },
        .disabledShadow = [] { return std::optional<ShadowSpec>(); },
        .insets = QMarginsF(16, 10, 16, 10),
        .cornerRadius = 9,
        .pressedOpacity = 0.85,
        .fullWidth = fullWidth,
    };
}

// The fill is plain white whichever theme is active; only the label and border follow the theme.
// With disabledFill and disabledShadow unset, a disabled ghost keeps its white fill and hairline.
ButtonStyle ghost(bool fullWidth) {
    return {
        .fontSize = 15,
        .weight = QFont::DemiBold,
        .label = [] { return HalvoroTheme::fieldText(); },
        .fill = [] { return ThemeFill(QColor(Qt::white)); },
        .border = [] { return std::optional(HalvoroTheme::hairlineStrong()); },
        .shadow = [] { return std::optional<ShadowSpec>(); },
        .disabledLabel = [] { return HalvoroTheme::inkFaint(); },
        .insets = QMarginsF(14, 9, 14, 9),
        .cornerRadius = 9,
        .pressedOpacity = 0.7,
        .fullWidth = fullWidth,
    };
}

// No disabled function is set, so a disabled danger button paints exactly like an enabled one.
// fullWidth is fixed at false whatever the caller wants.
ButtonStyle danger() {
    return {
        .fontSize = 14.5,
        .weight = QFont::DemiBold,
        .label = [] { return HalvoroTheme::dangerText(); },
        .fill = [] { return ThemeFill(HalvoroTheme::dangerBg()); },
        .border = [] { return std::optional(HalvoroTheme::dangerBorder()); },
        .shadow = [] { return std::optional<ShadowSpec>(); },
        .insets = QMarginsF(14, 9, 14, 9),
        .cornerRadius = 9,
        .pressedOpacity = 0.8,
        .fullWidth = false,
    };
}

// The fontSize argument is only stored in the record; every colour lambda ignores it.
ButtonStyle link(qreal fontSize) {
    return {
        .fontSize = fontSize,
        .weight = QFont::DemiBold,
        .label = [] { return HalvoroTheme::violet(); },
        .fill = [] { return ThemeFill(QColor(Qt::transparent)); },
        .border = [] { return std::optional<QColor>(); },
        .shadow = [] { return std::optional<ShadowSpec>(); },
        .disabledLabel = [] { return HalvoroTheme::inkFaint(); },
        // Room for the focus ring around the text.
        .insets = QMarginsF(2 * FocusRing::kRoom, FocusRing::kRoom, 2 * FocusRing::kRoom,
                            FocusRing::kRoom),
        .cornerRadius = 6,
        .pressedOpacity = 0.6,
        .fullWidth = false,
    };
}

}  // namespace halvoro::ButtonStyles
