#pragma once

#include <cstdint>
#include <vector>

#include "Support/OnboardingStep.h"

namespace halvoro {

enum class OnboardingMode { fullWalkthrough, permissionsOnly };

// A cursor over the steps of one walkthrough. The index always stays within the steps:
// advancing and going back saturate at the ends.
struct OnboardingFlow {
    std::vector<OnboardingStep> steps;
    std::int64_t index = 0;

    explicit OnboardingFlow(OnboardingMode mode);

    const OnboardingStep& current() const { return steps[static_cast<size_t>(index)]; }
    bool isLast() const { return index == lastIndex(); }
    bool canGoBack() const { return index > 0; }
    bool canAdvance() const { return index < lastIndex(); }
    void advance();
    void goBack();

    bool operator==(const OnboardingFlow&) const = default;

  private:
    std::int64_t lastIndex() const { return static_cast<std::int64_t>(steps.size()) - 1; }
};

}  // namespace halvoro
