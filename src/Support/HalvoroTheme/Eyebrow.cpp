/*
 * Upper-cases the text once at construction and hands KitText the faint-ink accessor itself rather
 * than a colour read now.
 */
#include "Support/HalvoroTheme/Eyebrow.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

Eyebrow::Eyebrow(const QString& text, QWidget* parent)
    : KitText(text.toUpper(), KitFonts::tracked(KitFonts::system(14, QFont::DemiBold), 0.8),
              &HalvoroTheme::inkFaint, Mode::oneLine, parent) {}

}  // namespace halvoro
