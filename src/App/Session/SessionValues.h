#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "Assist/SelectionSnapshot.h"

namespace halvoro {

// What the dictation under way has learned, read by its routing, its runs and its log row.
struct SessionValues {
    std::optional<QString> sessionBundleID;
    QStringList finalSegments;
    QStringList segmentLanguages;
    std::optional<QString> sessionRawTranscript;
    // The selection at the press, for "Ask"; cut to its limit when longer.
    SelectionSnapshot assistSelection;
    bool selectionTruncated = false;
    // The question the answer panel opens with.
    std::optional<QString> pendingAssistQuestion;
    // The capture's length, taken by the first log row after it.
    std::optional<std::int64_t> lastSessionDurationMs;
};

}  // namespace halvoro
