#pragma once

#include <cstdint>

#include "Support/ZemError.h"

namespace halvoro {

// The consumer's deadlines for an assistant run.
struct AssistStreamWatchdog {
    std::int64_t firstTokenDeadlineMs = 15000;
    std::int64_t interTokenDeadlineMs = 30000;

    bool operator==(const AssistStreamWatchdog&) const = default;

    ZemError timeoutError(bool afterFirstToken) const;
};

}  // namespace halvoro
