#pragma once

#include <QHash>
#include <QString>

namespace halvoro {

// A language of the catalogues, identified by its code.
struct SupportedLanguage {
    QString code;  // lower-case ISO 639-1 (or an interface locale identifier)
    QString englishName;
    QString nativeName;  // in the language's own script

    bool operator==(const SupportedLanguage&) const = default;
};

inline size_t qHash(const SupportedLanguage& language, size_t seed = 0) {
    return qHashMulti(seed, language.code, language.englishName, language.nativeName);
}

}  // namespace halvoro
