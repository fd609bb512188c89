#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "Injector/AccessibilityAuthorizing.h"
#include "Platform/AccessibilityBusStatus.h"

namespace halvoro {

// Trusted means the session's accessibility bus is enabled, so applications expose their
// text fields. With `prompt` a disabled bus is switched on for the session. A switch that
// does not answer is neither: no second call follows on a bus that just hung, and none for
// `kSilentFor` after it, so that dictations do not each wait the check's deadline again
// while the session bus stays silent. Any thread; calls may overlap.
class SystemAccessibilityAuthorizer final : public AccessibilityAuthorizing {
  public:
    using Clock = std::chrono::steady_clock;

    // The session's switch and the clock; tests give their own.
    struct Switch {
        std::function<AccessibilityBusStatus::Switch()> read = AccessibilityBusStatus::isEnabled;
        std::function<AccessibilityBusStatus::Change()> enable = AccessibilityBusStatus::enable;
        std::function<Clock::time_point()> now = Clock::now;
    };

    // Long enough that a run of dictations against a hung session bus waits for the check
    // once, not each time (the check's deadline is 2 s); short enough that a bus that comes
    // back, or a switch turned off meanwhile, is seen within half a minute. Going on
    // unchecked meanwhile refuses nothing: the landing check tells what happened.
    static constexpr std::chrono::seconds kSilentFor{30};

    SystemAccessibilityAuthorizer();
    explicit SystemAccessibilityAuthorizer(Switch bus) : bus_(std::move(bus)) {}

    Trust isTrusted(bool prompt) const override;

  private:
    // Whether an unanswered check is recent enough to stand for this one.
    bool stillSilent() const;
    // An unanswered call starts the while; any answer ends it.
    void heard(bool answered) const;

    Switch bus_;
    mutable std::mutex mutex_;
    mutable std::optional<Clock::time_point> silentSince_;
};

}  // namespace halvoro
