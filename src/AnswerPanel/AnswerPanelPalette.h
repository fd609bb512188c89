#pragma once

#include <QColor>

#include "AnswerPanel/ResolvedAnswerAppearance.h"

namespace halvoro {

// The colours of one look of the answer panel. Each palette is built the first time it is
// needed, from the theme selected then, and kept for the life of the process.
struct AnswerPanelPalette {
    QColor fill;
    QColor hairline;
    QColor shadow;
    QColor primaryText;
    QColor secondaryText;
    QColor bodyText;
    QColor accent;
    bool isDark = false;

    static const AnswerPanelPalette& dark();
    static const AnswerPanelPalette& light();
    static const AnswerPanelPalette& forAppearance(ResolvedAnswerAppearance appearance);
};

}  // namespace halvoro
