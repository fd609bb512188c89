#pragma once

#include <QString>
#include <cstdint>

namespace halvoro {

// The longest prefix of whole user-perceived characters whose UTF-16 length is at most
// `limit`; the text itself when it already fits. Never splits a character. A negative
// limit gives the empty text.
QString capToUTF16Units(std::int64_t limit, const QString& text);

}  // namespace halvoro
