#pragma once

#include <QColor>
#include <QFont>
#include <functional>

#include "Support/HalvoroControls/KitText.h"

namespace halvoro::StepText {

// A plain text of a walkthrough step in the system font.
KitText* make(const QString& text, qreal points, QFont::Weight weight,
              std::function<QColor()> color, bool wraps = false);
// A step's title, bold in ink: one line while its row has the room, wrapped where not.
KitText* title(const QString& text, qreal points = 20);

}  // namespace halvoro::StepText
