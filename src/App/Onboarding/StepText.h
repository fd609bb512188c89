#pragma once

#include <QColor>
#include <QFont>
#include <functional>

#include "Support/HalvoroControls/KitText.h"

namespace halvoro::StepText {

// A plain text of a walkthrough step in the system font.
KitText* make(const QString& text, qreal points, QFont::Weight weight,
              std::function<QColor()> color, bool wraps = false);

}  // namespace halvoro::StepText
