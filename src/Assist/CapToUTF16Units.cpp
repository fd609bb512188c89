/*
 * Clamps a negative limit to zero before taking the character-safe prefix, so a limit of -5
 * behaves like 0.
 */
#include "Assist/CapToUTF16Units.h"

#include <algorithm>

#include "Support/Graphemes.h"

namespace halvoro {

QString capToUTF16Units(std::int64_t limit, const QString& text) {
    const auto units = static_cast<qsizetype>(std::max<std::int64_t>(limit, 0));
    return Graphemes::prefixWithinUTF16Units(text, units);
}

}  // namespace halvoro
