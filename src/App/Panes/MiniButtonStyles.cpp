/*
 * Builds the two compact button styles as ButtonStyle values whose colours are lambdas. Each theme
 * colour is therefore read when its lambda runs, not when the style is built. Both styles share
 * font size, insets and corner radius, and neither has a shadow.
 */
#include "App/Panes/MiniButtonStyles.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro::MiniButtonStyles {

// The empty optionals give no border and no shadow.
ButtonStyle primary() {
    return {
        .fontSize = 13,
        .weight = QFont::Bold,
        .label = [] { return QColor(Qt::white); },
        .fill = [] { return ThemeFill(HalvoroTheme::violet()); },
        .border = [] { return std::optional<QColor>(); },
        .shadow = [] { return std::optional<ShadowSpec>(); },
        .insets = QMarginsF(10, 4, 10, 4),
        .cornerRadius = 7,
        .pressedOpacity = 0.85,
        .fullWidth = false,
    };
}

// Same metrics as primary; only the weight, colours, border and pressed opacity differ.
ButtonStyle ghost() {
    return {
        .fontSize = 13,
        .weight = QFont::DemiBold,
        .label = [] { return HalvoroTheme::inkFaint(); },
        .fill = [] { return ThemeFill(QColor(Qt::white)); },
        .border = [] { return std::optional(HalvoroTheme::hairlineStrong()); },
        .shadow = [] { return std::optional<ShadowSpec>(); },
        .insets = QMarginsF(10, 4, 10, 4),
        .cornerRadius = 7,
        .pressedOpacity = 0.7,
        .fullWidth = false,
    };
}

}  // namespace halvoro::MiniButtonStyles
