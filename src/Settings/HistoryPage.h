#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Settings/HistoryRow.h"
#include "Store/DictationLogEntry.h"

namespace halvoro {

// The rows of one history reload, each with its display row and its search key, built once
// so that searching only filters. Building is pure and may run on any thread.
struct HistoryPage {
    std::vector<DictationLogEntry> entries;  // newest first
    std::vector<HistoryRow> rows;            // one per entry, labelled at the reload's time
    std::vector<QString> searchKeys;         // the folded kept text; empty when none was kept

    static HistoryPage build(std::vector<DictationLogEntry> entries, std::int64_t now);
};

}  // namespace halvoro
