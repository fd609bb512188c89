#include "CorrectionCapture/CorrectionRecorder.h"

#include "CorrectionCapture/CorrectionDiff.h"
#include "Support/Clock.h"
#include "Support/Log.h"
#include "Support/Uuid.h"

namespace halvoro {

bool CorrectionRecorder::record(const CorrectionEvent& event,
                                const std::optional<QString>& dictationID) const {
    if (!retentionEnabled()) {
        qCInfo(Log::store(), "correction capture: retention off — not persisted");
        return false;
    }
    const auto json =
        CorrectionDiff::jsonString(CorrectionDiff::compute(event.original, event.correctedText));
    if (!json) {
        qCCritical(Log::store(), "correction diff encode failed: %s",
                   qUtf8Printable(json.error().debugDetail));
        return false;
    }
    const CorrectionEntry entry{makeUuidString(),    dictationID, event.original,
                                event.correctedText, *json,       Clock::epochWholeSeconds()};
    // A dictation whose log row is gone (cleared, wiped, purged) takes its corrections with
    // it: the foreign key refuses the row, and nothing is kept unlinked.
    const auto written = store->corrections.insert(entry).wait();
    if (!written) {
        qCCritical(Log::store(), "correction write failed: %s",
                   qUtf8Printable(written.error().description()));
        return false;
    }
    return true;
}

}  // namespace halvoro
