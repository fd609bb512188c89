#pragma once

#include <QString>
#include <vector>

#include "Store/DictionaryEntry.h"

// Rewrites finished text so that every whole-word occurrence of a dictionary phrase, in
// any letter case, becomes the entry's canonical spelling. Pure and thread-safe; every
// call rebuilds its table and pattern from the entries given.
namespace halvoro::DictionarySnapper {

QString snap(const QString& text, const std::vector<DictionaryEntry>& entries);

// The joint ICU pattern `snap` matches with (case-insensitively): one alternative per
// distinct phrase, longest first. Empty when no entry takes part.
QString pattern(const std::vector<DictionaryEntry>& entries);

}  // namespace halvoro::DictionarySnapper
