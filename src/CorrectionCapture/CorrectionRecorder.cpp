#include "CorrectionCapture/CorrectionRecorder.h"

#include <sqlite3.h>

#include "CorrectionCapture/CorrectionDiff.h"
#include "Support/Clock.h"
#include "Support/Log.h"
#include "Support/Uuid.h"

namespace halvoro {

namespace {

bool isMissingDictation(const DatabaseError& error) {
    return error.kind == DatabaseError::Kind::sqlite &&
           error.extendedCode == SQLITE_CONSTRAINT_FOREIGNKEY;
}

}  // namespace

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
    CorrectionEntry entry{makeUuidString(),    dictationID, event.original,
                          event.correctedText, *json,       Clock::epochWholeSeconds()};
    auto written = store->corrections.insert(entry).wait();
    if (!written && entry.dictationID && isMissingDictation(written.error())) {
        // The dictation's log row is gone (purged or wiped meanwhile) or was never written:
        // keep the correction itself rather than lose it with the link.
        qCInfo(Log::store(), "correction capture: dictation %s not in the log — stored unlinked",
               qUtf8Printable(*entry.dictationID));
        entry.dictationID.reset();
        written = store->corrections.insert(entry).wait();
    }
    if (!written) {
        qCCritical(Log::store(), "correction write failed: %s",
                   qUtf8Printable(written.error().description()));
        return false;
    }
    return true;
}

}  // namespace halvoro
