/*
 * Checks the shape of a language code against one regex.
 */
#include "Support/LanguageCode.h"

#include "Support/IcuRegex.h"

namespace halvoro::LanguageCode {

bool isValid(QStringView text) {
    // Compiled on the first call. matchesWhole rejects "en-" or " en".
    static const IcuRegex pattern =
        *IcuRegex::compile(QStringLiteral("^[a-z]{2,3}(-[A-Za-z0-9]{2,8})?$"));
    return pattern.matchesWhole(text);
}

}  // namespace halvoro::LanguageCode
