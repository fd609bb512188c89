#pragma once

#include "Injector/StrategyOverrides.h"

namespace halvoro {

// No overrides: the built-in chain tables decide for every application.
class NoStrategyOverrides final : public StrategyOverrides {
  public:
    std::optional<std::vector<InjectionStrategyKind>> chain(
        const std::optional<QString>&) const override {
        return std::nullopt;
    }
};

}  // namespace halvoro
