#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "Store/DictationLogEntry.h"

namespace halvoro {

// One line of the history list with its labels ready to show.
struct HistoryRow {
    QString id;
    QString timeLabel;  // relative to the reference time of the reload that built it
    QString appLabel;
    std::optional<QString> appBundleID;
    QString languageLabel;
    bool landed = false;
    std::optional<QString> snippet;  // none when the dictation was logged without its text
    std::optional<std::int64_t> wordCount;

    HistoryRow() = default;
    HistoryRow(const DictationLogEntry& entry, std::int64_t now);

    bool operator==(const HistoryRow&) const = default;
};

}  // namespace halvoro
