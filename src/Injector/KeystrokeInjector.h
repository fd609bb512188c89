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

// Types a text as synthesized key events, a key-down and a key-up per character, sent in
// bursts of at most `kBurstEvents` events without pauses; `interEventDelayNs` separates
// bursts. Text holding a control character (line break, tab, backspace, any C0 or C1
// code) is refused, so that no Return, Tab or BackSpace key is ever sent for text.
// As a strategy it only types; as an `Injector` it is a complete single-strategy injector
// with its own permission check and verification; both interfaces name their call
// `inject`, so that role is reached through `asInjector()`.
// Holds no mutable state; the poster serializes concurrent texts.
class KeystrokeInjector final : public InjectionStrategy {
  public:
    static constexpr std::uint64_t kSettleDelayNs = 200'000'000;
    static constexpr std::uint64_t kInterEventDelayNs = 0;
    static constexpr std::size_t kBurstEvents = 64;

    // How far typing a text got.
    struct Typing {
        std::size_t typed = 0;  // characters sent
        std::size_t total = 0;  // characters of the text
        KeyEventPosting::Burst stop = KeyEventPosting::Burst::posted;
        bool opened = true;  // false when there was no keyboard to type on
    };

    KeystrokeInjector(std::shared_ptr<const AXValueReading> reader,
                      std::shared_ptr<const AccessibilityAuthorizing> authorizer,
                      std::uint64_t settleDelayNs, std::uint64_t interEventDelayNs,
                      std::shared_ptr<KeyEventPosting> eventPoster);

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::keystroke; }
    // None once the whole text was typed (or nothing could be, which is only logged: the
    // chain then finds nothing landed). A refusal for text holding a control character,
    // or for a modifier the user kept holding; a partial insertion when that happened
    // after part of the text was typed.
    std::optional<StrategyRefusal> inject(const QString& text, InjectionStop stop) override;

    // Types the text, burst by burst. Cancellation does not cut a text short: every
    // key-down gets its key-up and the remaining characters still follow.
    Typing postKeystrokes(const QString& text);

    // The first control character of the text, if any.
    static std::optional<char32_t> firstControlCharacter(const QString& text);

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
        InjectionOutcome inject(const QString& text, InjectionStop stop) override;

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
