/*
 * Forwards the text to the shared writer and returns its error as the refusal. The stop request is
 * not used.
 */
#include "Injector/AccessibilitySetValueStrategy.h"

namespace halvoro {

AccessibilitySetValueStrategy::AccessibilitySetValueStrategy(
    std::shared_ptr<const AXValueWriting> writer)
    : writer_(std::move(writer)) {}

std::optional<StrategyRefusal> AccessibilitySetValueStrategy::inject(const QString& text,
                                                                     InjectionStop) {
    return writer_->setSelectedText(text);
}

}  // namespace halvoro
