#pragma once

namespace halvoro {

// Whether this process may read and write other applications' text fields. With
// `prompt` the system is asked to grant access when it is missing.
class AccessibilityAuthorizing {
  public:
    enum class Trust {
        trusted,
        // Access is off and could not be turned on: the only answer that refuses.
        denied,
        // The system did not answer in time, which says nothing about the access: callers
        // go on as when trusted and let the landing check tell what happened.
        unanswered,
    };

    virtual ~AccessibilityAuthorizing() = default;
    virtual Trust isTrusted(bool prompt) const = 0;
};

}  // namespace halvoro
