#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "Platform/ClipboardData.h"

namespace halvoro {

// Everything the clipboard held at one moment: one map per item, format (MIME type or
// selection target name) to its data.
struct PasteboardSnapshot {
    std::int64_t changeCount = 0;
    std::vector<std::map<QString, ClipboardData>> items;

    bool operator==(const PasteboardSnapshot&) const = default;
};

}  // namespace halvoro
