#pragma once

#include <QString>
#include <optional>
#include <stop_token>

#include "Injector/ChangedHands.h"
#include "Injector/InjectionOutcome.h"
#include "Injector/InjectionStop.h"
#include "Injector/InjectionStrategyKind.h"
#include "Support/ZemError.h"

namespace halvoro {

// One way of inserting a text. A strategy only acts; the chain decides whether the
// text landed. `inject` blocks its (background) caller; none means the action was
// carried out, an error means the strategy refused or could not act.
//
// A refusal normally means the field was left untouched, and the chain tries the next
// strategy, whatever the error's code. A strategy that stopped after part of the text went
// in says so with `partialInsertion`: the chain then ends with that error, since another
// strategy would insert the same part a second time.
struct StrategyRefusal : ZemError {
    // Implicit, so a plain error is a refusal that left the field untouched.
    StrategyRefusal(ZemError error, bool partial = false)  // NOLINT(google-explicit-constructor)
        : ZemError(std::move(error)), partialInsertion(partial) {}

    bool partialInsertion;

    bool operator==(const StrategyRefusal&) const = default;
};

class InjectionStrategy {
  public:
    virtual ~InjectionStrategy() = default;

    virtual InjectionStrategyKind kind() const = 0;
    // A strategy acts no further once `stop.cancel` is requested; what it waits for after
    // acting (a paste's fetch) ends only at `stop.quit`.
    virtual std::optional<StrategyRefusal> inject(const QString& text, InjectionStop stop) = 0;

    // After an inject() that acted: a text the field may show in place of ours that is not
    // ours (a paste's displaced clipboard), so that the landing check can tell the two apart.
    // None when there is no such text.
    virtual std::optional<QString> impostor() const { return std::nullopt; }
    // The chain's verdict on the inject() that acted, given once before the chain returns,
    // whatever the verdict and also when the call was cancelled. A strategy that still holds
    // something for the application (the paste's content on the clipboard) lets go of it
    // here; it waits at most until `quit` is requested. A cancel does not shorten the wait.
    virtual void settle(const InjectionOutcome& verdict, std::stop_token quit) {
        static_cast<void>(verdict);
        static_cast<void>(quit);
    }
    // After settle(): when what the strategy handed the application was taken over by another
    // client before the application had read it all (a paste's clipboard that changed hands),
    // what is known of that; none otherwise.
    virtual std::optional<ChangedHands> changedHands() const { return std::nullopt; }
};

// A refusal that left the field untouched.
StrategyRefusal strategyRefusal(QString debugDetail);
// A refusal after part of the text went in; its user message is the chain's own.
StrategyRefusal partialInsertion(QString debugDetail);

}  // namespace halvoro
