/*
 * Derives from a step's kind which action it exercises and whether it is live. It also hashes a
 * step by kind and payload, so equal steps hash alike. The payload is read only for the kinds
 * whose factories set one.
 */
#include "Support/OnboardingStep.h"

namespace halvoro {

std::optional<ActionKind> OnboardingStep::action() const {
    switch (kind_) {
        case OnboardingStepKind::hotkeyTest:
        case OnboardingStepKind::practice:
            // std::get would throw for any other alternative. The factories give exactly these two
            // kinds an ActionKind payload.
            return std::get<ActionKind>(payload_);
        case OnboardingStepKind::askAnything:
        case OnboardingStepKind::rewrite:
        case OnboardingStepKind::explain:
            return ActionKind::ask;
        // A showcase maps to dictate, whichever Showcase it carries.
        case OnboardingStepKind::showcase:
            return ActionKind::dictate;
        case OnboardingStepKind::welcome:
        case OnboardingStepKind::permissions:
        case OnboardingStepKind::micTest:
        case OnboardingStepKind::polishExplainer:
        case OnboardingStepKind::summary:
            return std::nullopt;
    }
    // Reached only when kind_ holds a value that none of the cases names.
    return std::nullopt;
}

bool OnboardingStep::isLive() const {
    switch (kind_) {
        case OnboardingStepKind::hotkeyTest:
        case OnboardingStepKind::micTest:
        case OnboardingStepKind::practice:
        case OnboardingStepKind::askAnything:
        case OnboardingStepKind::rewrite:
        case OnboardingStepKind::explain:
        case OnboardingStepKind::showcase:
            return true;
        case OnboardingStepKind::welcome:
        case OnboardingStepKind::permissions:
        case OnboardingStepKind::polishExplainer:
        case OnboardingStepKind::summary:
            return false;
    }
    // Reached only when kind_ holds a value that none of the cases names.
    return false;
}

size_t qHash(const OnboardingStep& step, size_t seed) {
    // -1 marks no payload. Showcase values are shifted by 100, so Showcase::lists becomes 101 and
    // stays apart from any ActionKind value below 100.
    int payload = -1;
    if (const auto* action = std::get_if<ActionKind>(&step.payload())) {
        payload = static_cast<int>(*action);
    } else if (const auto* showcase = std::get_if<Showcase>(&step.payload())) {
        payload = 100 + static_cast<int>(*showcase);
    }
    // showcase(lists), for example, hashes the pair (8, 101).
    return qHashMulti(seed, static_cast<int>(step.kind()), payload);
}

}  // namespace halvoro
