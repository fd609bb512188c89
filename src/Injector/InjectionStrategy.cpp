/*
 * Builds the two kinds of strategy refusal, which share one translated user message.
 */
#include "Injector/InjectionStrategy.h"

#include <QCoreApplication>

namespace halvoro {

// A plain refusal with the unexpected code and the partial flag left false.
StrategyRefusal strategyRefusal(QString debugDetail) {
    return ZemError{
        ZemError::Code::unexpected,
        QCoreApplication::translate("Injector", "Couldn't insert the text into the focused field."),
        std::move(debugDetail)};
}

// Sets the partial flag, which ends the chain instead of passing to another strategy.
StrategyRefusal partialInsertion(QString debugDetail) {
    return {ZemError{ZemError::Code::injectionFailed,
                     QCoreApplication::translate(
                         "Injector", "Couldn't insert the text into the focused field."),
                     std::move(debugDetail)},
            true};
}

}  // namespace halvoro
