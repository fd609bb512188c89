/*
 * Two factories for the KitText labels of walkthrough steps, both in the system font. make turns
 * the wrap flag into wrapping or one-line mode; title is always bold ink in the mode that wraps
 * only once the line is full.
 */
#include "App/Onboarding/StepText.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro::StepText {

KitText* make(const QString& text, qreal points, QFont::Weight weight,
              std::function<QColor()> color, bool wraps) {
    return new KitText(text, KitFonts::system(points, weight), std::move(color),
                       wraps ? KitText::Mode::wrapping : KitText::Mode::oneLine);
}

KitText* title(const QString& text, qreal points) {
    return new KitText(text, KitFonts::system(points, QFont::Bold), HalvoroTheme::ink,
                       KitText::Mode::wrappingWhenFull);
}

}  // namespace halvoro::StepText
