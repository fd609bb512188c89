/*
 * Holds the fixed list of interface languages, each with its code and two display names. It also
 * builds from that list a set of the codes, used for quick membership checks.
 */
#include "Support/InterfaceLanguages.h"

namespace halvoro::InterfaceLanguages {

const std::vector<SupportedLanguage>& all() {
    static const std::vector<SupportedLanguage> languages{
        {"en", "English", "English"},
        {"zh-Hant", "Traditional Chinese", QString::fromUtf8("繁體中文")},
        {"zh-Hans", "Simplified Chinese", QString::fromUtf8("简体中文")},
        {"ja", "Japanese", QString::fromUtf8("日本語")},
        {"ko", "Korean", QString::fromUtf8("한국어")},
        {"es", "Spanish", QString::fromUtf8("Español")},
    };
    return languages;
}

const QSet<QString>& codes() {
    // Built from all() on first use, so the set cannot disagree with the list. Function-local
    // statics are initialised once, even when the first calls are concurrent.
    static const QSet<QString> set = [] {
        QSet<QString> result;
        for (const SupportedLanguage& language : all()) {
            result.insert(language.code);
        }
        return result;
    }();
    return set;
}

}  // namespace halvoro::InterfaceLanguages
