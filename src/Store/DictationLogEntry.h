#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace halvoro {

// One finished dictation, a row of `dictation_log`.
struct DictationLogEntry {
    QString id;
    std::int64_t createdAt = 0;  // Unix seconds
    std::optional<QString> appBundleID;
    std::optional<QString> language;
    std::optional<QString> rawAsr;       // absent when transcripts are not kept
    std::optional<QString> cleanedText;  // absent when transcripts are not kept
    std::optional<std::int64_t> latencyMs;
    std::optional<QString> injectionStrategy;
    bool success = false;
    std::optional<std::int64_t> durationMs;
    std::optional<std::int64_t> billableWords;

    bool operator==(const DictationLogEntry&) const = default;
};

}  // namespace halvoro
