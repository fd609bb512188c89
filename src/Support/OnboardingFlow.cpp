/*
 * Builds the step list for a walkthrough mode and moves the flow's index through it one step at a
 * time.
 */
#include "Support/OnboardingFlow.h"

namespace halvoro {

namespace {

std::vector<OnboardingStep> stepsOf(OnboardingMode mode) {
    using S = OnboardingStep;
    // Permissions-only mode has a single step, so its flow can neither advance nor go back.
    if (mode == OnboardingMode::permissionsOnly) {
        return {S::permissions()};
    }
    // Each action's hotkey test comes directly before its practice step, and the dictate showcases
    // follow dictate practice.
    return {
        S::welcome(),
        S::permissions(),
        S::micTest(),
        S::hotkeyTest(ActionKind::dictate),
        S::practice(ActionKind::dictate),
        S::showcase(Showcase::fillers),
        S::showcase(Showcase::lists),
        S::hotkeyTest(ActionKind::translate),
        S::practice(ActionKind::translate),
        S::hotkeyTest(ActionKind::ask),
        S::practice(ActionKind::ask),
        S::askAnything(),
        S::explain(),
        S::rewrite(),
        S::polishExplainer(),
        S::summary(),
    };
}

}  // namespace

OnboardingFlow::OnboardingFlow(OnboardingMode mode) : steps(stepsOf(mode)) {}

// The guard keeps index at the last step; calling advance there does nothing.
void OnboardingFlow::advance() {
    if (canAdvance()) {
        ++index;
    }
}

void OnboardingFlow::goBack() {
    if (canGoBack()) {
        --index;
    }
}

}  // namespace halvoro
