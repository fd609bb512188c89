#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "Injector/InjectionStrategyKind.h"

namespace halvoro {

// A per-application chain consulted before the built-in tables; none means no override.
class StrategyOverrides {
  public:
    virtual ~StrategyOverrides() = default;
    virtual std::optional<std::vector<InjectionStrategyKind>> chain(
        const std::optional<QString>& bundleID) const = 0;
};

}  // namespace halvoro
