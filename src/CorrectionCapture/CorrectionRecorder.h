#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "CorrectionCapture/CorrectionEvent.h"
#include "Store/LocalStore.h"

namespace halvoro {

// Stores a captured correction with its token diff, only while transcript retention is
// on. `record` runs on the capture thread and waits there for the database.
struct CorrectionRecorder {
    std::shared_ptr<LocalStore> store;
    std::function<bool()> retentionEnabled;

    // True exactly when a corrections row was written.
    bool record(const CorrectionEvent& event, const std::optional<QString>& dictationID) const;
};

}  // namespace halvoro
