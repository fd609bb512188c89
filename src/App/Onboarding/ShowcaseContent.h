#pragma once

#include "App/Onboarding/PracticeAttachment.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/StepContent.h"
#include "Support/OnboardingStep.h"

namespace halvoro {

class CardSurface;
class Footnote;
class Keycap;
class KitText;
class PracticePreviewPanel;
class StyledButton;
class WalkthroughModel;

// A live Dictate practice that shows one thing the cleanup does: the user reads a sample
// full of fillers, or a spoken list, and the preview sets what was said above what
// Halvoro wrote. The step's own model is the practice sink while the step is on screen.
class ShowcaseContent final : public StepContent {
    Q_OBJECT

  public:
    // What the column offers under the description.
    enum class ActionArea { shortcutMissing, readAloud, signIn };

    ShowcaseContent(Showcase showcase, WalkthroughModel& walkthrough, QWidget* parent = nullptr);

    void attach() override;
    void detach() override;

    Showcase showcase() const { return showcase_; }
    PracticeModel& model() { return model_; }
    PracticePreviewPanel* panel() const { return panel_; }
    QString title() const;
    // The key's short title, or empty while Dictate has no enabled binding.
    QString keycapText() const;
    ActionArea actionArea() const { return area_; }
    // The sentence to read aloud, shown as it stands.
    QString sample() const;
    StyledButton* changeShortcutButton() const { return changeShortcut_; }

  private:
    void refresh();

    const Showcase showcase_;
    WalkthroughModel& walkthrough_;
    PracticeModel model_;
    ActionArea area_ = ActionArea::shortcutMissing;
    PracticeAttachment attachment_{model_};

    KitText* title_;
    Keycap* keycap_;
    CardSurface* shortcutMissing_;
    QWidget* readAloud_;
    KitText* sample_;
    StyledButton* changeShortcut_;
    Footnote* signIn_;
    PracticePreviewPanel* panel_;
};

}  // namespace halvoro
