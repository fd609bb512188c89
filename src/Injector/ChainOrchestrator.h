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
// by reading the focused field back: its length for a text inserted at the caret, its whole
// text for a replacement. It moves on to the next strategy only when the field
// with the caret still shows no sign of the text after `kConfirmReads` more reads, a settle
// delay apart: anything it cannot tell ends the chain, since a second strategy could insert
// the text twice.
//
// Holds no mutable state: calls are independent and may run concurrently from several
// background threads. Cancellation (`stop`) is observed before each strategy and during
// the settle wait only; a strategy or a read already under way runs to its end.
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

    // Reads of a field that did not change before the chain counts the attempt as not
    // landed. Only an attempt that did not land waits for them: with the app's 200 ms
    // settle delay, at most 0.8 s more per strategy.
    static constexpr int kConfirmReads = 4;

    InjectionOutcome inject(const QString& text, std::stop_token stop) override;
    InjectionOutcome injectReplacing(const QString& text,
                                     std::optional<std::int64_t> replacedLength,
                                     std::stop_token stop) override;

    InjectionOutcome run(const QString& text, std::optional<std::int64_t> replacedLength,
                         std::stop_token stop);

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
