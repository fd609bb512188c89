/*
 * Maps the entry source enum to and from the text stored in the table; both functions use the same
 * two spellings, so each named value round-trips.
 */
#include "Store/DictionaryEntry.h"

namespace halvoro {

QString toRaw(DictionaryEntry::Source source) {
    switch (source) {
        case DictionaryEntry::Source::manual:
            return QStringLiteral("manual");
        case DictionaryEntry::Source::suggested:
            return QStringLiteral("suggested");
    }
    // Reached only for a value outside the named members, which gives an empty string.
    return {};
}

std::optional<DictionaryEntry::Source> parseDictionaryEntrySource(QStringView raw) {
    if (raw == u"manual") {
        return DictionaryEntry::Source::manual;
    }
    if (raw == u"suggested") {
        return DictionaryEntry::Source::suggested;
    }
    // Any other text, a case variant such as "Manual" included, is unknown.
    return std::nullopt;
}

}  // namespace halvoro
