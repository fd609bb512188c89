#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// One edit the user made to injected text, a row of `corrections`.
struct CorrectionEntry {
    QString id;
    std::optional<QString> dictationID;  // the corrected dictation's log id
    QString originalText;
    QString correctedText;
    QString diff;                 // token diff as JSON
    std::int64_t capturedAt = 0;  // Unix seconds

    bool operator==(const CorrectionEntry&) const = default;
};

}  // namespace halvoro
