#pragma once

#include <QPointer>

#include "App/Onboarding/OnboardingServices.h"
#include "App/Onboarding/StepContent.h"

namespace halvoro {

class CautionBox;
class KitText;
class OnboardingModel;
class PermissionRow;

// The three permissions with their live state, the relaunch notice and the privacy card.
class PermissionsContent final : public StepContent {
    Q_OBJECT

  public:
    PermissionsContent(OnboardingModel& model, OnboardingServices services,
                       QWidget* parent = nullptr);

    PermissionRow* microphoneRow() const { return microphone_; }
    PermissionRow* inputMonitoringRow() const { return inputMonitoring_; }
    PermissionRow* accessibilityRow() const { return accessibility_; }
    QWidget* relaunchNotice() const { return relaunchNotice_; }
    KitText* accessibilityHint() const { return accessibilityHint_; }

  private:
    void showState();
    void requestMicrophone();
    void enableAccessibility();

    QPointer<OnboardingModel> model_;
    OnboardingServices services_;
    PermissionRow* microphone_;
    PermissionRow* inputMonitoring_;
    PermissionRow* accessibility_;
    KitText* accessibilityHint_;
    QWidget* relaunchNotice_;
};

}  // namespace halvoro
