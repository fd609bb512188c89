#pragma once

#include "App/Onboarding/StepContent.h"

namespace halvoro {

class InlineMarkdownText;
class StyledButton;
class WalkthroughModel;

// What polished phrasing does, the two writing preferences it acts on, and a way to the
// Writing & Style settings. A static page: it borrows nothing.
class PolishExplainerContent final : public StepContent {
    Q_OBJECT

  public:
    explicit PolishExplainerContent(WalkthroughModel& walkthrough, QWidget* parent = nullptr);

    InlineMarkdownText* description() const { return description_; }
    StyledButton* openWritingStyleButton() const { return openWritingStyle_; }

    // The wrapped texts take their height from the width they get, not from their labels'
    // narrow-width minimum, so the page scrolls only when it does not fit.
    QSize minimumSizeHint() const override;

  private:
    InlineMarkdownText* description_;
    StyledButton* openWritingStyle_;
};

}  // namespace halvoro
