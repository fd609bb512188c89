#pragma once

#include <functional>

#include "App/MainPane.h"
#include "Support/OnboardingFlow.h"

namespace halvoro {

// The main window as the coordinator drives it. Main thread.
class MainWindowOpening {
  public:
    virtual ~MainWindowOpening() = default;
    // Builds the window on first use, else brings it to the front.
    virtual void show() = 0;
    // Shows the window on `pane`: built on first use, else switched and brought to the front.
    virtual void selectPane(MainPane pane) = 0;
    virtual bool isVisible() const = 0;
    // `closed` runs each time the user closes the window (it stays built for the next show).
    virtual void setOnClosed(std::function<void()> closed) = 0;
};

// The feedback window: each show starts a fresh message.
class FeedbackWindowOpening {
  public:
    virtual ~FeedbackWindowOpening() = default;
    virtual void show() = 0;
};

// The walkthrough window.
class OnboardingOpening {
  public:
    virtual ~OnboardingOpening() = default;
    virtual void show(OnboardingMode mode) = 0;
    virtual bool isVisible() const = 0;
    // `closed` runs each time the window closes, however it was closed.
    virtual void setOnClosed(std::function<void()> closed) = 0;
};

}  // namespace halvoro
