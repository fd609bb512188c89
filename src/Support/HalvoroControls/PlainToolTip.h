#pragma once

#include <QString>

namespace halvoro {

// A tooltip that shows `text` as written. Qt shows a tooltip as rich text when it looks like
// markup, so only such a text is escaped and wrapped; any other text (such as "R&D team")
// stays as it is, since an escaped plain tooltip would show its entities.
QString plainToolTip(const QString& text);

}  // namespace halvoro
