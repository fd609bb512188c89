#pragma once

#include <QStringList>
#include <vector>

#include "Store/DictionaryEntry.h"

namespace halvoro {

// The personal dictionary as last loaded: its terms bias recognition and go with every
// request; its entries snap cleaned dictations and decide what a correction suggests.
struct SessionDictionary {
    QStringList dictionaryTerms;
    std::vector<DictionaryEntry> dictionarySnapEntries;
};

}  // namespace halvoro
