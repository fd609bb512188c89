#pragma once

#include <QString>
#include <QStringList>

namespace halvoro {

// The language code reported most often with the final recognition segments; "en" for
// none. Codes are exact text (letter case and the empty code count as they are). On a
// tie the code seen first wins.
QString dominantLanguage(const QStringList& codes);

}  // namespace halvoro
