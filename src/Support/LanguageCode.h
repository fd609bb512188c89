#pragma once

#include <QStringView>

namespace halvoro::LanguageCode {

// Two or three lower-case ASCII letters, optionally a hyphen and 2 to 8 ASCII letters or
// digits ("en", "yue", "zh-Hant"). No trimming.
bool isValid(QStringView text);

}  // namespace halvoro::LanguageCode
