#pragma once

#include "App/Onboarding/StepContent.h"

namespace halvoro {

// The area of a step whose content is not built yet: empty, so the flow passes through it.
class StepPlaceholder final : public StepContent {
  public:
    using StepContent::StepContent;
};

}  // namespace halvoro
