#pragma once

#include "App/Onboarding/PracticeAttachment.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/SampleLanguage.h"
#include "App/Onboarding/SelectionDemoKind.h"
#include "App/Onboarding/StepContent.h"

class QPlainTextEdit;

namespace halvoro {

class CardSurface;
class Footnote;
class HalvoroSegmented;
class Keycap;
class KitText;
class PracticePreviewPanel;
class WalkthroughModel;

// The "Ask" action on selected text, live: the user selects in the step's own draft,
// presses the key and speaks; the rewrite or the answer shows in the preview, and the
// draft is never changed by the session.
class SelectionDemoContent final : public StepContent {
    Q_OBJECT

  public:
    enum class ActionCard { shortcutMissing, instructions, signIn };

    SelectionDemoContent(SelectionDemoKind kind, WalkthroughModel& walkthrough,
                         QWidget* parent = nullptr);

    void attach() override;
    void detach() override;

    SelectionDemoKind kind() const { return kind_; }
    PracticeModel& model() { return model_; }
    PracticePreviewPanel* panel() const { return panel_; }
    QPlainTextEdit* draft() const { return draft_; }
    QString title() const;
    // The key's short title, or empty while "Ask" has no enabled binding.
    QString keycapText() const;
    ActionCard actionCard() const { return card_; }
    QString instruction() const;
    // The words to say, shown as they are.
    QString command() const;
    SampleLanguage askLanguage() const { return askLang_; }
    // The "Ask in" choice on the explain step with a primary language, else null.
    HalvoroSegmented* askInChoice() const { return askIn_; }

  private:
    void chooseAskLanguage(SampleLanguage language);
    void refresh();

    const SelectionDemoKind kind_;
    WalkthroughModel& walkthrough_;
    PracticeModel model_;
    SampleLanguage askLang_;
    ActionCard card_ = ActionCard::shortcutMissing;
    PracticeAttachment attachment_{model_};

    KitText* title_;
    Keycap* keycap_;
    HalvoroSegmented* askIn_ = nullptr;
    QPlainTextEdit* draft_;
    CardSurface* shortcutMissing_;
    CardSurface* instructions_;
    KitText* instruction_;
    KitText* command_;
    Footnote* signIn_;
    PracticePreviewPanel* panel_;
};

}  // namespace halvoro
