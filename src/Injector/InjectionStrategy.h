#pragma once

#include <QString>
#include <optional>
#include <stop_token>

#include "Injector/InjectionStrategyKind.h"
#include "Support/ZemError.h"

namespace halvoro {

// One way of inserting a text. A strategy only acts; the chain decides whether the
// text landed. `inject` blocks its (background) caller; none means the action was
// carried out, an error means the strategy refused or could not act.
//
// A refusal normally means the field was left untouched, and the chain tries the next
// strategy. A strategy that stopped after part of the text went in says so with
// `partialInsertion`: the chain then ends with that error, since another strategy would
// insert the same part a second time.
class InjectionStrategy {
  public:
    virtual ~InjectionStrategy() = default;

    virtual InjectionStrategyKind kind() const = 0;
    virtual std::optional<ZemError> inject(const QString& text, std::stop_token stop) = 0;
};

// A refusal that left the field untouched.
ZemError strategyRefusal(QString debugDetail);
// A refusal after part of the text went in; its user message is the chain's own.
ZemError partialInsertion(QString debugDetail);
bool isPartialInsertion(const ZemError& refusal);

}  // namespace halvoro
