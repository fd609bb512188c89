#pragma once

#include <QString>
#include <vector>

#include "Store/DictationLogEntry.h"

// The history file: tab-separated values with a header row, UTF-8 with LF line ends.
namespace halvoro::HistoryExporter {

// "time\tapp\tlanguage\tlanded\ttext\n", then one row per entry in the given order.
QString exportText(const std::vector<DictationLogEntry>& entries);

}  // namespace halvoro::HistoryExporter
