#pragma once

#include "Injector/AccessibilityAuthorizing.h"

namespace halvoro {

// Trusted means the session's accessibility bus is enabled, so applications expose their
// text fields. With `prompt` a disabled bus is switched on for the session.
class SystemAccessibilityAuthorizer final : public AccessibilityAuthorizing {
  public:
    bool isTrusted(bool prompt) const override;
};

}  // namespace halvoro
