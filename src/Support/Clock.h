#pragma once

#include <cstdint>
#include <functional>

namespace halvoro::Clock {

// Monotonic time that does not advance while the machine sleeps.
std::uint64_t uptimeNanoseconds();
double uptimeSeconds();

// Wall-clock time since the Unix epoch.
double epochSeconds();
std::int64_t epochWholeSeconds();

}  // namespace halvoro::Clock

namespace halvoro {

// Injected where a model needs "now", so tests can pin it.
using EpochClock = std::function<double()>;

}  // namespace halvoro
