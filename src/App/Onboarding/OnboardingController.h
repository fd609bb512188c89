#pragma once

#include <QObject>
#include <QPointer>
#include <concepts>
#include <functional>
#include <memory>

#include "App/Onboarding/OnboardingServices.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "App/WindowOpening.h"
#include "Support/PracticeHost.h"

namespace halvoro {

class PermissionReading;
class UserDefaults;

// Opens the walkthrough window in one of its two modes, brings an open one to the front
// instead of opening a second, and decides on close whether the walkthrough counts as
// completed. Main thread.
class OnboardingController final : public QObject, public OnboardingOpening {
    Q_OBJECT

  public:
    struct Dependencies {
        UserDefaults* defaults = nullptr;
        PermissionReading* permissions = nullptr;
        OnboardingServices services;
        // Starts a new instance and quits this one.
        std::function<void()> relaunch = [] {};
        // The microphone bars' clock, in seconds since 2001-01-01.
        std::function<double()> seconds;
    };

    explicit OnboardingController(Dependencies dependencies, QObject* parent = nullptr);
    ~OnboardingController() override;

    void show(OnboardingMode mode) override;
    bool isVisible() const override;
    void setOnClosed(std::function<void()> closed) override { onClosed_ = std::move(closed); }
    // Skip, and the primary button on the last step: the walkthrough counts as completed.
    void completeAndClose();
    void relaunch();

    // Held weakly: in a teardown that skips aboutToQuit the session may go before the
    // walkthrough. Null, or a host gone since: the steps run without practice.
    template <typename Host>
    requires std::derived_from<Host, QObject> && std::derived_from<Host, PracticeHost>
    void setHost(Host* host) {
        host_ = host;
        hostGuard_ = host;
    }
    PracticeHost* host() const { return hostGuard_ ? host_ : nullptr; }
    void setOpenShortcuts(std::function<void()> open) { openShortcuts_ = std::move(open); }
    void setOpenWritingStyle(std::function<void()> open) { openWritingStyle_ = std::move(open); }

    WalkthroughWindow* window() const { return window_; }
    WalkthroughModel* model() const { return model_; }
    OnboardingMode mode() const { return mode_; }
    bool userCompleted() const { return userCompleted_; }

  private:
    void open();
    void present();
    void windowActivated();
    // The user, the walkthrough or a quit closed the window.
    void windowClosed();
    void windowClosing();

    Dependencies dependencies_;
    QPointer<WalkthroughWindow> window_;
    // Owned by the window: both go together.
    QPointer<WalkthroughModel> model_;
    OnboardingMode mode_ = OnboardingMode::fullWalkthrough;
    bool userCompleted_ = false;
    PracticeHost* host_ = nullptr;
    QPointer<QObject> hostGuard_;
    std::function<void()> openShortcuts_ = [] {};
    std::function<void()> openWritingStyle_ = [] {};
    std::function<void()> onClosed_;
};

}  // namespace halvoro
