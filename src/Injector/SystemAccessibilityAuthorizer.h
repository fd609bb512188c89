#pragma once

#include <functional>
#include <utility>

#include "Injector/AccessibilityAuthorizing.h"
#include "Platform/AccessibilityBusStatus.h"

namespace halvoro {

// Trusted means the session's accessibility bus is enabled, so applications expose their
// text fields. With `prompt` a disabled bus is switched on for the session. A switch that
// does not answer is neither: no second call follows on a bus that just hung.
class SystemAccessibilityAuthorizer final : public AccessibilityAuthorizing {
  public:
    // The session's switch; tests give their own.
    struct Switch {
        std::function<AccessibilityBusStatus::Switch()> read = AccessibilityBusStatus::isEnabled;
        std::function<AccessibilityBusStatus::Change()> enable = AccessibilityBusStatus::enable;
    };

    SystemAccessibilityAuthorizer();
    explicit SystemAccessibilityAuthorizer(Switch bus) : bus_(std::move(bus)) {}

    Trust isTrusted(bool prompt) const override;

  private:
    Switch bus_;
};

}  // namespace halvoro
