#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "App/Onboarding/OnboardingServices.h"
#include "App/Onboarding/StepContent.h"

class QScrollArea;

namespace halvoro {

class KitText;
class ProgressDots;
class StyledButton;
class UserDefaults;
class WalkthroughModel;

// The walkthrough window's content: a header with the mark, the step dots and Skip; the
// current step in a scroll area; Back and the primary button below. Each step change
// builds the step anew.
class WalkthroughView final : public QWidget {
    Q_OBJECT

  public:
    // `seconds`: the clock of the microphone bars.
    WalkthroughView(WalkthroughModel& model, OnboardingServices services,
                    std::function<double()> seconds, QWidget* parent = nullptr);

    StepContent* step() const { return step_; }
    ProgressDots* dots() const { return dots_; }
    StyledButton* skipButton() const { return skip_; }
    QWidget* skipPlaceholder() const { return skipPlaceholder_; }
    StyledButton* backButton() const { return back_; }
    StyledButton* primaryButton() const { return primary_; }
    QWidget* header() const { return header_; }
    QWidget* footer() const { return footer_; }
    QScrollArea* stepArea() const { return area_; }
    // Return presses the focused button: it should be the primary one, never Skip.
    void focusPrimary();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showStep();
    StepContent* buildStep();
    UserDefaults& defaults() const;

    WalkthroughModel& model_;
    OnboardingServices services_;
    std::function<double()> seconds_;
    QWidget* header_;
    QWidget* footer_;
    ProgressDots* dots_;
    StyledButton* skip_;
    QWidget* skipPlaceholder_;
    QScrollArea* area_;
    QWidget* page_;
    StyledButton* back_;
    StyledButton* primary_;
    QPointer<StepContent> step_;
};

}  // namespace halvoro
