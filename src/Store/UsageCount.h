#pragma once

#include <QString>
#include <cstdint>

namespace halvoro {

// One row of a grouped count over the dictation log: a bundle identifier or a language
// code with its number of rows.
struct UsageCount {
    QString key;
    std::int64_t count = 0;

    bool operator==(const UsageCount&) const = default;
};

}  // namespace halvoro
