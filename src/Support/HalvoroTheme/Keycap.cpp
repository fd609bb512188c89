/*
 * Pads the text through contents margins and paints the keycap's fill and inner outline before
 * KitText draws the text over them.
 */
#include "Support/HalvoroTheme/Keycap.h"

#include <QPainter>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

Keycap::Keycap(const QString& text, QWidget* parent)
    : KitText(text, KitFonts::monospaced(14, QFont::Bold), &HalvoroTheme::keycapText, Mode::oneLine,
              parent) {
    setContentsMargins(9, 4, 9, 4);
}

void Keycap::paintEvent(QPaintEvent* event) {
    {
        // The painter is scoped so that it ends before KitText opens its own; a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Fill and stroke use the whole widget rectangle, margins included, so the padding lies on
        // the keycap.
        ContinuousCorners::fill(painter, rect(), 6, HalvoroTheme::keycapFill());
        ContinuousCorners::strokeInside(painter, rect(), 6, HalvoroTheme::hairlineStrong());
    }
    KitText::paintEvent(event);
}

}  // namespace halvoro
