#pragma once

#include <QString>
#include <optional>
#include <stop_token>

#include "Injector/InjectionStrategyKind.h"
#include "Support/ZemError.h"

namespace halvoro {

// One way of inserting a text. A strategy only acts; the chain decides whether the
// text landed. `inject` blocks its (background) caller; none means the action was
// carried out, an error means the strategy refused or could not act.
class InjectionStrategy {
  public:
    virtual ~InjectionStrategy() = default;

    virtual InjectionStrategyKind kind() const = 0;
    virtual std::optional<ZemError> inject(const QString& text, std::stop_token stop) = 0;
};

}  // namespace halvoro
