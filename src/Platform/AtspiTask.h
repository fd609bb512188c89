#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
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
    std::promise<void> done;
    // Under the client's mutex: the caller stopped waiting.
    bool givenUp = false;

    // Tasks of one key run one after another, on one lane.
    std::int64_t key() const { return pid.value_or(-1); }
};

}  // namespace halvoro
