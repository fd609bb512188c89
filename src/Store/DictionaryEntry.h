#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// One personal-dictionary term, a row of `dictionary_entries`.
struct DictionaryEntry {
    enum class Source { manual, suggested };

    QString id;
    QString phrase;     // the form looked for in transcripts and offered as a bias term
    QString canonical;  // the form that replaces `phrase`
    std::optional<QString> phoneticHint;
    double weight = 1.0;
    Source source = Source::manual;
    std::int64_t createdAt = 0;  // Unix seconds
    std::int64_t updatedAt = 0;

    bool operator==(const DictionaryEntry&) const = default;
};

QString toRaw(DictionaryEntry::Source source);
std::optional<DictionaryEntry::Source> parseDictionaryEntrySource(QStringView raw);

}  // namespace halvoro
