#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Injector/AXValueReading.h"
#include "Injector/AccessibilityAuthorizing.h"
#include "Injector/InjectionStrategy.h"
#include "Injector/Injector.h"
#include "Injector/KeyEventPosting.h"

namespace halvoro {

// Types a text as synthesized key events: a key-down and a key-up per character, the two
// `interEventDelayNs` apart. As a strategy it only types; as an `Injector` it is a
// complete single-strategy injector with its own permission check and verification; both
// interfaces name their call `inject`, so that role is reached through `asInjector()`.
// Holds no mutable state; the poster serializes concurrent texts.
class KeystrokeInjector final : public InjectionStrategy {
  public:
    static constexpr std::uint64_t kSettleDelayNs = 200'000'000;
    static constexpr std::uint64_t kInterEventDelayNs = 10'000'000;

    KeystrokeInjector(std::shared_ptr<const AXValueReading> reader,
                      std::shared_ptr<const AccessibilityAuthorizing> authorizer,
                      std::uint64_t settleDelayNs, std::uint64_t interEventDelayNs,
                      std::shared_ptr<KeyEventPosting> eventPoster);

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::keystroke; }
    // Always none: a failure to type is only logged and the chain finds nothing landed.
    std::optional<ZemError> inject(const QString& text, std::stop_token stop) override;

    // Types the whole text. Cancellation does not cut a text short: every key-down gets
    // its key-up and the remaining characters still follow.
    void postKeystrokes(const QString& text);

    // Key-down and key-up for every character (code point), in order; empty when the
    // text holds an unpaired surrogate, which no key can carry.
    static std::vector<KeyEvent> makeEvents(const QString& text);

    // The standalone injector. It ignores a replaced length, so even a replacement is
    // judged by the growth check. It makes no report.
    Injector& asInjector() { return standalone_; }

  private:
    class Standalone final : public Injector {
      public:
        explicit Standalone(KeystrokeInjector& owner) : owner_(owner) {}
        InjectionOutcome inject(const QString& text, std::stop_token stop) override;

      private:
        KeystrokeInjector& owner_;
    };

    std::shared_ptr<const AXValueReading> reader_;
    std::shared_ptr<const AccessibilityAuthorizing> authorizer_;
    std::uint64_t settleDelayNs_;
    std::uint64_t interEventDelayNs_;
    std::shared_ptr<KeyEventPosting> eventPoster_;
    Standalone standalone_{*this};
};

}  // namespace halvoro
