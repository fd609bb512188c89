#pragma once

#include <QString>
#include <QStringView>

namespace halvoro::Text {

// Whitespace and line breaks as this app trims them: Unicode category Z,
// U+0009 to U+000D and U+0085. (Differs from QString::trimmed.)
bool isTrimmable(char32_t c);
QString trim(QStringView text);
bool isBlank(QStringView text);

// Unicode canonical equivalence, compared after NFC normalisation; case-sensitive.
QString nfc(QStringView text);
bool canonicallyEqual(QStringView a, QStringView b);

// True when `text` begins (ends) with a run of whole grapheme clusters that is
// canonically equivalent to `affix`. An empty affix always matches.
bool hasCanonicalPrefix(QStringView text, QStringView affix);
bool hasCanonicalSuffix(QStringView text, QStringView affix);

// Locale-independent Unicode default lowercasing (full case mapping).
QString lowercased(QStringView text);

}  // namespace halvoro::Text
