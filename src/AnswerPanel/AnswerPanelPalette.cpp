/*
 * Builds the answer panel's dark and light colour sets, each a function-local static made on its
 * first call. forAppearance picks light only for the light appearance and dark for every other
 * value.
 */
#include "AnswerPanel/AnswerPanelPalette.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {

QColor withAlpha(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

QColor white(float alpha) {
    return QColor::fromRgbF(1, 1, 1, alpha);
}

}  // namespace

const AnswerPanelPalette& AnswerPanelPalette::dark() {
    // Dark is fixed apart from the accent. It uses a near-black violet fill at 94% opacity and
    // white text whose opacity falls from title to secondary lines.
    static const AnswerPanelPalette palette{
        .fill = QColor::fromRgbF(20 / 255.0f, 18 / 255.0f, 28 / 255.0f, 0.94f),
        .hairline = white(0.08f),
        .shadow = QColor::fromRgbF(20 / 255.0f, 18 / 255.0f, 28 / 255.0f, 0.4f),
        .primaryText = white(0.92f),
        .secondaryText = white(0.55f),
        .bodyText = white(0.88f),
        .accent = HalvoroTheme::violet(),
        .isDark = true,
    };
    return palette;
}

const AnswerPanelPalette& AnswerPanelPalette::light() {
    // Light takes every colour from the theme. Its shadow is the theme's ink at 18% opacity.
    static const AnswerPanelPalette palette{
        .fill = HalvoroTheme::card(),
        .hairline = HalvoroTheme::hairline(),
        .shadow = withAlpha(HalvoroTheme::ink(), 0.18f),
        .primaryText = HalvoroTheme::ink(),
        .secondaryText = HalvoroTheme::inkMuted(),
        .bodyText = HalvoroTheme::rowLabel(),
        .accent = HalvoroTheme::violet(),
        .isDark = false,
    };
    return palette;
}

const AnswerPanelPalette& AnswerPanelPalette::forAppearance(ResolvedAnswerAppearance appearance) {
    return appearance == ResolvedAnswerAppearance::light ? light() : dark();
}

}  // namespace halvoro
