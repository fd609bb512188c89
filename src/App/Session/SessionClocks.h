#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace halvoro {

// The session's clocks and identifiers, given so tests can fix them.
struct SessionClocks {
    std::function<std::int64_t()> uptimeNanos;  // monotonic
    std::function<std::int64_t()> unixSeconds;
    std::function<QString()> makeID;
};

}  // namespace halvoro
