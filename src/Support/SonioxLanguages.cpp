/*
 * Holds the recognition provider's language codes in a set that is built on the first call and
 * then shared.
 */
#include "Support/SonioxLanguages.h"

namespace halvoro::SonioxLanguages {

const QSet<QString>& codes() {
    // Every code in SupportedLanguages::all() also appears in this set.
    static const QSet<QString> set{
        "af", "sq", "ar", "az", "eu", "be", "bn", "bs", "bg", "ca", "zh", "hr", "cs", "da", "nl",
        "en", "et", "fi", "fr", "gl", "de", "el", "gu", "he", "hi", "hu", "id", "it", "ja", "kn",
        "kk", "ko", "lv", "lt", "mk", "ms", "ml", "mr", "no", "fa", "pl", "pt", "pa", "ro", "ru",
        "sr", "sk", "sl", "es", "sw", "sv", "tl", "ta", "te", "th", "tr", "uk", "ur", "vi", "cy",
    };
    return set;
}

}  // namespace halvoro::SonioxLanguages
