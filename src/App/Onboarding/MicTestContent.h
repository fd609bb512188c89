#pragma once

#include <functional>

#include "App/Onboarding/MicTestModel.h"
#include "App/Onboarding/OnboardingServices.h"
#include "App/Onboarding/StepContent.h"

namespace halvoro {

class MicLevelBars;
class StyledButton;

// The microphone test: the host's microphone runs while the step is attached and the bars
// follow its level.
class MicTestContent final : public StepContent {
    Q_OBJECT

  public:
    MicTestContent(PracticeHost* host, const OnboardingServices& services,
                   std::function<double()> seconds, QWidget* parent = nullptr);

    MicTestModel& model() { return model_; }
    MicLevelBars* bars() const { return bars_; }
    StyledButton* changeMicrophone() const { return changeMicrophone_; }

    void attach() override { model_.start(); }
    void detach() override { model_.stop(); }

  private:
    MicTestModel model_;
    MicLevelBars* bars_;
    StyledButton* changeMicrophone_;
};

}  // namespace halvoro
