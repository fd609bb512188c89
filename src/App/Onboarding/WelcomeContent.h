#pragma once

#include "App/Onboarding/StepContent.h"

namespace halvoro {

// The first step: what the product does and its three kinds of action.
class WelcomeContent final : public StepContent {
    Q_OBJECT

  public:
    explicit WelcomeContent(QWidget* parent = nullptr);
};

}  // namespace halvoro
