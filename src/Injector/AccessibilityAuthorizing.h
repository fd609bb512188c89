#pragma once

namespace halvoro {

// Whether this process may read and write other applications' text fields. With
// `prompt` the system is asked to grant access when it is missing.
class AccessibilityAuthorizing {
  public:
    virtual ~AccessibilityAuthorizing() = default;
    virtual bool isTrusted(bool prompt) const = 0;
};

}  // namespace halvoro
