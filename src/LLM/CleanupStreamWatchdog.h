#pragma once

#include <cstdint>

#include "Support/ZemError.h"

namespace halvoro {

// The consumer's deadlines for a cleanup run.
struct CleanupStreamWatchdog {
    std::int64_t firstTokenDeadlineMs = 8000;
    std::int64_t interTokenDeadlineMs = 20000;

    bool operator==(const CleanupStreamWatchdog&) const = default;

    ZemError timeoutError(bool afterFirstToken) const;
};

}  // namespace halvoro
