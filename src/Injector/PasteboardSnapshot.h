#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace halvoro {

// Everything the clipboard held at one moment: one map per item, format (MIME type or
// selection target name) to bytes.
struct PasteboardSnapshot {
    std::int64_t changeCount = 0;
    std::vector<std::map<QString, QByteArray>> items;

    bool operator==(const PasteboardSnapshot&) const = default;
};

}  // namespace halvoro
