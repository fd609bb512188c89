#pragma once

#include <memory>

#include "Injector/AXValueWriting.h"
#include "Injector/InjectionStrategy.h"

namespace halvoro {

// Inserts through the focused element's accessibility interface. No built-in chain names
// it; it runs only where an override chain lists it.
class AccessibilitySetValueStrategy final : public InjectionStrategy {
  public:
    explicit AccessibilitySetValueStrategy(std::shared_ptr<const AXValueWriting> writer);

    InjectionStrategyKind kind() const override {
        return InjectionStrategyKind::accessibilitySetValue;
    }
    // The writer's answer, unchanged.
    std::optional<StrategyRefusal> inject(const QString& text, InjectionStop stop) override;

  private:
    std::shared_ptr<const AXValueWriting> writer_;
};

}  // namespace halvoro
