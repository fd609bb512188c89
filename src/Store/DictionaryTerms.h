#pragma once

#include <QStringList>
#include <vector>

#include "Store/DictionaryEntry.h"

// The recognition bias terms of a dictionary: the canonical spellings, never the phrases.
namespace halvoro::DictionaryTerms {

// Trimmed canonical spellings by weight (highest first), then phrase in code-point order;
// empty ones and repeats dropped. No cap on number or length.
QStringList terms(const std::vector<DictionaryEntry>& entries);

}  // namespace halvoro::DictionaryTerms
