#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Injector/AXValueReading.h"
#include "Injector/AccessibilityAuthorizing.h"
#include "Injector/InjectionReport.h"
#include "Injector/InjectionStrategy.h"
#include "Injector/Injector.h"
#include "Injector/StrategyOverrides.h"

namespace halvoro {

// Tries the front application's chain of strategies in order and verifies each attempt
// by reading the focused field back: its length, caret and selection first, then the words
// just before the caret (from the replaced range's start for a dictation typed over a
// selection), or the whole text for a replacement the caller names. A landing is the
// dictated text itself, not any growth. Only a strategy that did not act (a refusal, or a
// paste the application never fetched) hands on to the next one. A strategy that acted and
// left no sign of the text, after `kConfirmReads` more reads a settle delay apart, ends the
// chain as undetectable, as does anything else it cannot tell: a second strategy would insert
// the text twice. One that put its impostor in the field (a paste of the user's earlier
// clipboard) fails the call, and nothing is removed. The strategy that acted hears the
// verdict (InjectionStrategy::settle) once, before the call returns, on every path.
// One exception: a paste whose clipboard another client took before the application had read
// it all, where no paste can bring the text any more, is followed by the next strategy, once
// (decideAfterChangedHands).
//
// Holds no mutable state: calls are independent and may run concurrently from several
// background threads. Cancellation (`stop.cancel`) is observed before each strategy and
// during the settle wait only; a strategy or a read already under way runs to its end. A call
// cancelled after a strategy acted returns at once, and that strategy settles as for an
// attempt that could not be verified: only the quit (`stop.quit`) ends what it still holds.
class ChainOrchestrator final : public Injector {
  public:
    using ReportCallback = std::function<void(const InjectionReport&)>;

    // When two strategies report the same kind, the first one stays registered.
    // `report` runs on the injecting thread, at most once per call, before it returns.
    ChainOrchestrator(std::vector<std::shared_ptr<InjectionStrategy>> strategies,
                      std::shared_ptr<const StrategyOverrides> overrides,
                      std::shared_ptr<const AXValueReading> reader,
                      std::shared_ptr<const AccessibilityAuthorizing> authorizer,
                      std::uint64_t settleDelayNs, ReportCallback report = {});

    // Reads of a field that shows no sign of the text yet before the chain gives up on
    // seeing it. Only such an attempt waits for them: with the app's 200 ms settle delay, at
    // most 0.8 s more. A long typed text gets more reads, of these and of the next
    // (extraReadsForTyping).
    static constexpr int kConfirmReads = 4;
    // Reads of a field that keeps changing (an application still taking a long text's keys)
    // before the chain gives up on seeing the text: 5 s with the app's settle delay.
    static constexpr int kMaxConfirmReads = 25;

    InjectionOutcome inject(const QString& text, InjectionStop stop) override;
    InjectionOutcome injectReplacing(const QString& text,
                                     std::optional<std::int64_t> replacedLength,
                                     InjectionStop stop) override;

    InjectionOutcome run(const QString& text, std::optional<std::int64_t> replacedLength,
                         InjectionStop stop);

    // The strategies this system registers at launch: keystrokes, clipboard paste and
    // accessibility set-value, newly built on every call over the shared platform adapters.
    static std::vector<std::shared_ptr<InjectionStrategy>> defaultStrategies();

    static const std::vector<InjectionStrategyKind>& defaultChain();
    // Keyed by application identifier, exact and case-sensitive.
    static const QHash<QString, std::vector<InjectionStrategyKind>>& builtInChains();

  private:
    std::map<InjectionStrategyKind, std::shared_ptr<InjectionStrategy>> strategies_;
    std::shared_ptr<const StrategyOverrides> overrides_;
    std::shared_ptr<const AXValueReading> reader_;
    std::shared_ptr<const AccessibilityAuthorizing> authorizer_;
    std::uint64_t settleDelayNs_;
    ReportCallback report_;
};

}  // namespace halvoro
