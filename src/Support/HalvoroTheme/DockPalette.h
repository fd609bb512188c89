#pragma once

#include <QColor>
#include <optional>

#include "Support/HalvoroTheme/ThemeFill.h"

namespace halvoro {

// The main window's sidebar colours of one theme, and the window's own background.
// Immutable once built; each of the two values is built on first use, once per process,
// and may then be read from any thread.
struct DockPalette {
    ThemeFill background;
    std::optional<QColor> trailingHairline;  // absent: no line along the trailing edge
    QColor brandText;
    QColor brandTint;
    QColor group;
    QColor itemText;
    QColor itemActiveText;
    ThemeFill itemActiveFill;
    QColor itemActiveShadow;
    QColor accountName;
    QColor accountSub;
    ThemeFill accountChip;
    std::optional<QColor> accountChipBorder;  // absent: the account row has no border
    ThemeFill accountActive;
    QColor windowFlash;

    static const DockPalette& koi();
    static const DockPalette& classic();

    bool operator==(const DockPalette&) const = default;
};

}  // namespace halvoro
