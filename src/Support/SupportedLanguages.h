#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "Support/SupportedLanguage.h"

namespace halvoro::SupportedLanguages {

// The 42 languages offered as spoken-language hints and translation targets, in
// catalogue order. Built once; safe to read from any thread.
const std::vector<SupportedLanguage>& all();

// The entry whose code equals `code` exactly (case-sensitive, untrimmed).
std::optional<SupportedLanguage> language(QStringView code);

}  // namespace halvoro::SupportedLanguages
