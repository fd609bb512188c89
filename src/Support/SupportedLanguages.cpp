/*
 * Holds the fixed catalogue of offered languages and looks entries up by code. all() builds the
 * list once, as a function-local static, and every later call returns that same vector. language()
 * scans it in order. The list order is the catalogue order that callers get.
 */
#include "Support/SupportedLanguages.h"

namespace halvoro::SupportedLanguages {

const std::vector<SupportedLanguage>& all() {
    // C++ initialises this static exactly once, even if the first calls race on several threads.
    // After that it is only read.
    static const std::vector<SupportedLanguage> languages{
        {"en", "English", "English"},
        {"zh", "Chinese", QString::fromUtf8("中文")},
        {"ja", "Japanese", QString::fromUtf8("日本語")},
        {"ko", "Korean", QString::fromUtf8("한국어")},
        {"es", "Spanish", QString::fromUtf8("Español")},
        {"fr", "French", QString::fromUtf8("Français")},
        {"de", "German", "Deutsch"},
        {"it", "Italian", "Italiano"},
        {"pt", "Portuguese", QString::fromUtf8("Português")},
        {"ru", "Russian", QString::fromUtf8("Русский")},
        {"ar", "Arabic", QString::fromUtf8("العربية")},
        {"hi", "Hindi", QString::fromUtf8("हिन्दी")},
        {"id", "Indonesian", "Bahasa Indonesia"},
        {"vi", "Vietnamese", QString::fromUtf8("Tiếng Việt")},
        {"th", "Thai", QString::fromUtf8("ไทย")},
        {"nl", "Dutch", "Nederlands"},
        {"pl", "Polish", "Polski"},
        {"tr", "Turkish", QString::fromUtf8("Türkçe")},
        {"uk", "Ukrainian", QString::fromUtf8("Українська")},
        {"sv", "Swedish", "Svenska"},
        {"da", "Danish", "Dansk"},
        {"no", "Norwegian", "Norsk"},
        {"fi", "Finnish", "Suomi"},
        {"cs", "Czech", QString::fromUtf8("Čeština")},
        {"el", "Greek", QString::fromUtf8("Ελληνικά")},
        {"he", "Hebrew", QString::fromUtf8("עברית")},
        {"ro", "Romanian", QString::fromUtf8("Română")},
        {"hu", "Hungarian", "Magyar"},
        {"ms", "Malay", "Bahasa Melayu"},
        {"bg", "Bulgarian", QString::fromUtf8("Български")},
        {"hr", "Croatian", "Hrvatski"},
        {"ca", "Catalan", QString::fromUtf8("Català")},
        {"tl", "Tagalog", "Tagalog"},
        {"sk", "Slovak", QString::fromUtf8("Slovenčina")},
        {"sl", "Slovenian", QString::fromUtf8("Slovenščina")},
        {"sr", "Serbian", QString::fromUtf8("Српски")},
        {"et", "Estonian", "Eesti"},
        {"lt", "Lithuanian", QString::fromUtf8("Lietuvių")},
        {"lv", "Latvian", QString::fromUtf8("Latviešu")},
        {"fa", "Persian", QString::fromUtf8("فارسی")},
        {"bn", "Bengali", QString::fromUtf8("বাংলা")},
        {"af", "Afrikaans", "Afrikaans"},
    };
    return languages;
}

// A linear scan is enough for 42 entries. No code appears twice, so the first match is the only
// one. The match is a case-sensitive compare with no trimming, so "EN" or "en " gives none. The
// entry comes back as a copy.
std::optional<SupportedLanguage> language(QStringView code) {
    for (const SupportedLanguage& entry : all()) {
        if (entry.code == code) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace halvoro::SupportedLanguages
