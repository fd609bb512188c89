#pragma once

#include <functional>
#include <memory>

namespace halvoro {

// Tells subscribers that the machine woke from sleep.
class WakeNotifier {
  public:
    // Destroying it ends the subscription.
    class Subscription {
      public:
        virtual ~Subscription() = default;
    };

    virtual ~WakeNotifier() = default;

    // `onWake` runs on the notifier's thread after every wake, until the returned
    // subscription is destroyed.
    [[nodiscard]] virtual std::unique_ptr<Subscription> subscribe(std::function<void()> onWake) = 0;
};

}  // namespace halvoro
