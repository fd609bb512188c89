/*
 * Builds a palette from the current theme, starting from QPalette's two-colour constructor, which
 * derives every role, then sets each role the kit cares about explicitly. Calls that give no group
 * set all three groups. Afterwards only the disabled text roles are overridden with the faint ink.
 */
#include "Support/HalvoroControls/KitPalette.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro::KitPalette {

QPalette light() {
    const ThemePalette theme = HalvoroTheme::current();
    QPalette palette(theme.ink, theme.canvas);
    palette.setColor(QPalette::Window, theme.canvas);
    palette.setColor(QPalette::WindowText, theme.ink);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, theme.card);
    palette.setColor(QPalette::Text, theme.ink);
    palette.setColor(QPalette::ButtonText, theme.ink);
    palette.setColor(QPalette::Button, theme.chipFill);
    palette.setColor(QPalette::PlaceholderText, theme.placeholder);
    palette.setColor(QPalette::Highlight, theme.violet);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, theme.card);
    palette.setColor(QPalette::ToolTipText, theme.ink);
    palette.setColor(QPalette::Link, theme.violet);
    palette.setColor(QPalette::Mid, theme.toggleOff);
    // These calls must come after the all-group settings of the same roles, or those settings
    // would overwrite them.
    palette.setColor(QPalette::Disabled, QPalette::Text, theme.inkFaint);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, theme.inkFaint);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, theme.inkFaint);
    return palette;
}

}  // namespace halvoro::KitPalette
