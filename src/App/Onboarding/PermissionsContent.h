/*
 * Declares the permissions step widget. It is built from an OnboardingModel it watches and a copy
 * of OnboardingServices it calls. The getters return the child rows, the notice and the hint
 * created in the constructor.
 */
#pragma once

#include <QPointer>

#include "App/Onboarding/OnboardingServices.h"
#include "App/Onboarding/StepContent.h"

namespace halvoro {

class CautionBox;
class KitText;
class OnboardingModel;
class WalkthroughPermissionRow;

// The three permissions with their live state, the relaunch notice and the privacy card.
class PermissionsContent final : public StepContent {
    Q_OBJECT

  public:
    PermissionsContent(OnboardingModel& model, OnboardingServices services,
                       QWidget* parent = nullptr);

    WalkthroughPermissionRow* microphoneRow() const { return microphone_; }
    WalkthroughPermissionRow* inputMonitoringRow() const { return inputMonitoring_; }
    WalkthroughPermissionRow* accessibilityRow() const { return accessibility_; }
    QWidget* relaunchNotice() const { return relaunchNotice_; }
    KitText* accessibilityHint() const { return accessibilityHint_; }

  private:
    void showState();
    void requestMicrophone();
    void enableAccessibility();

    // Held weakly because the model may be destroyed before this widget; every use checks it
    // first.
    QPointer<OnboardingModel> model_;
    OnboardingServices services_;
    // Set once in the constructor and never reassigned; these widgets are placed in this widget's
    // layouts, so it owns them.
    WalkthroughPermissionRow* microphone_;
    WalkthroughPermissionRow* inputMonitoring_;
    WalkthroughPermissionRow* accessibility_;
    KitText* accessibilityHint_;
    QWidget* relaunchNotice_;
};

}  // namespace halvoro
