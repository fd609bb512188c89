#include "Support/HalvoroControls/SourceBadge.h"

#include <QPainter>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

SourceBadge::SourceBadge(Kind kind, const QString& text, QWidget* parent)
    : KitText(text, KitFonts::system(14, QFont::DemiBold),
              kind == Kind::manual ? &HalvoroTheme::keycapText : &HalvoroTheme::cautionText,
              Mode::oneLine, parent),
      kind_(kind) {
    setContentsMargins(8, 3, 8, 3);
}

void SourceBadge::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ContinuousCorners::fill(
            painter, rect(), 6,
            kind_ == Kind::manual ? HalvoroTheme::chipVioletBg() : HalvoroTheme::cautionBg());
    }
    KitText::paintEvent(event);
}

}  // namespace halvoro
