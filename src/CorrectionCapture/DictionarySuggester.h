#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "CorrectionCapture/SuggestedTerm.h"
#include "Store/DictionaryEntry.h"

namespace halvoro::DictionarySuggester {

// Longest phrase or canonical spelling offered, in characters.
inline constexpr qsizetype maxLength = 30;

// Whitespace and the punctuation stripped from both ends of a suggested term.
bool isTrimCharacter(char32_t c);

// A term to offer when the correction is one short replacement of a word or phrase that
// the dictionary doesn't hold yet; none otherwise.
std::optional<SuggestedTerm> suggest(const QString& original, const QString& corrected,
                                     const std::vector<DictionaryEntry>& existing);

}  // namespace halvoro::DictionarySuggester
