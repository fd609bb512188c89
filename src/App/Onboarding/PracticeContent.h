#pragma once

#include <optional>

#include "App/Onboarding/PracticeAttachment.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/SampleLanguage.h"
#include "App/Onboarding/StepContent.h"

namespace halvoro {

class CardSurface;
class Footnote;
class HalvoroMenuPicker;
class HalvoroSegmented;
class Keycap;
class KitText;
class PracticePreviewPanel;
class UserDefaults;
class WalkthroughModel;

// A live practice of one action: press its key, speak, and see in the preview what would
// have been inserted or answered. The translate practice picks the target language; the
// ask practice picks which sample to read.
class PracticeContent final : public StepContent {
    Q_OBJECT

  public:
    // What a step may put in place of the action's own headline and "Ask" samples.
    struct Overrides {
        std::optional<QString> headline;  // localized
        std::optional<QString> sampleEnglish;
        std::optional<QString> samplePrimary;
    };

    // What the try area offers, the first that applies.
    enum class TryArea { noShortcut, signIn, chooseLanguage, sample };

    // `defaults` holds the translation target and must outlive the view.
    PracticeContent(ActionKind action, WalkthroughModel& walkthrough, UserDefaults& defaults,
                    Overrides overrides = {}, QWidget* parent = nullptr);

    void attach() override;
    void detach() override;

    PracticeModel& model() { return model_; }
    PracticePreviewPanel* panel() const { return panel_; }
    QString headline() const;
    // The key's short title, or empty while the action has no enabled binding.
    QString keycapText() const;
    TryArea tryArea() const { return tryArea_; }
    // The sentence to read, shown as it is.
    QString sample() const;
    const QString& translateTarget() const { return translateTarget_; }
    SampleLanguage sampleLanguage() const { return sampleLang_; }
    // The target picker on the translate practice, else null.
    HalvoroMenuPicker* targetPicker() const { return targetPicker_; }
    // The "Read in" choice on the ask practice with a primary language, else null.
    HalvoroSegmented* readInChoice() const { return readIn_; }

  private:
    void chooseTarget(const QString& code);
    void chooseSampleLanguage(SampleLanguage language);
    void refresh();

    WalkthroughModel& walkthrough_;
    UserDefaults& defaults_;
    const Overrides overrides_;
    PracticeModel model_;
    QString translateTarget_;
    SampleLanguage sampleLang_;
    TryArea tryArea_ = TryArea::noShortcut;
    PracticeAttachment attachment_{model_};

    KitText* headline_;
    Keycap* keycap_;
    HalvoroMenuPicker* targetPicker_ = nullptr;
    HalvoroSegmented* readIn_ = nullptr;
    CardSurface* noShortcut_;
    Footnote* signIn_;
    Footnote* chooseLanguage_;
    QWidget* sampleArea_;
    KitText* sample_;
    PracticePreviewPanel* panel_;
};

}  // namespace halvoro
