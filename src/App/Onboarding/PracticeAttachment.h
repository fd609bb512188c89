#pragma once

#include "App/Onboarding/PracticeModel.h"
#include "Support/PracticeHost.h"

namespace halvoro {

// A live step's practice model, registered with the session while the step shows: the
// session then reports to the step instead of typing into the front app.
class PracticeAttachment {
  public:
    explicit PracticeAttachment(PracticeModel& model) : model_(model) {}

    void attach() {
        if (PracticeHost* host = model_.host()) {
            host->attach(&model_);
            attached_ = true;
        }
    }

    void detach() {
        if (PracticeHost* host = model_.host(); host && attached_) {
            host->detach(&model_);
            attached_ = false;
        }
    }

  private:
    PracticeModel& model_;
    bool attached_ = false;
};

}  // namespace halvoro
