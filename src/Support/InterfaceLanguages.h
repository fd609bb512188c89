#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "Support/SupportedLanguage.h"

namespace halvoro::InterfaceLanguages {

// The languages the interface can be shown in; their codes are the locale identifiers
// the interface-language preference stores. Built once; safe to read from any thread.
const std::vector<SupportedLanguage>& all();
const QSet<QString>& codes();

}  // namespace halvoro::InterfaceLanguages
