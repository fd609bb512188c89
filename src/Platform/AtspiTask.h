#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <optional>

#include "Platform/AtspiClient.h"

namespace halvoro {

// One use of the accessibility bus: a caller's task and what the caller waits on.
struct AtspiTask {
    std::optional<std::int64_t> pid;
    std::optional<std::uint64_t> window;
    AtspiClient::Kind kind = AtspiClient::Kind::read;
    std::function<void(AtspiClient::Element&)> run;
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
    // Under the client's mutex: the lane is done with it; the caller stopped waiting.
    bool finished = false;
    bool givenUp = false;
    // Told when `finished` is set.
    std::condition_variable done;

    // Tasks of one key run one after another, on one lane.
    std::int64_t key() const { return pid.value_or(-1); }
};

}  // namespace halvoro
