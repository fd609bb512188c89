#pragma once

#include <memory>

#include "App/MainWindow/FeedbackWindowController.h"
#include "App/WindowOpening.h"

namespace halvoro {

class AppDelegate;
class FeedbackClient;

// The app's feedback window: each showing gets a fresh form for whoever is signed in
// then, sending through the backend's feedback endpoint with the app's access tokens.
class FeedbackWindowOpener final : public FeedbackWindowOpening {
  public:
    explicit FeedbackWindowOpener(AppDelegate& app);
    ~FeedbackWindowOpener() override;

    void show() override;

    FeedbackWindowController& controller() { return *controller_; }

  private:
    std::shared_ptr<FeedbackClient> client_;
    std::unique_ptr<FeedbackWindowController> controller_;
};

}  // namespace halvoro
