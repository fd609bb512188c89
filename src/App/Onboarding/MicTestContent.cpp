/*
 * Builds the microphone-test step: a centred heading and lead, a card holding the level bars, and
 * a change-microphone button with its hint. The bars read model_.level() on each frame of their
 * own timer rather than listening for levelUpdated. attach and detach start and stop the model,
 * which runs the host's microphone. The button calls the services' sound-settings callback, and
 * both it and the hint are hidden when there is no sound-settings program.
 */
#include "App/Onboarding/MicTestContent.h"

#include <QVBoxLayout>

#include "App/Onboarding/MicLevelBars.h"
#include "App/Onboarding/StepText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

MicTestContent::MicTestContent(PracticeHost* host, const OnboardingServices& services,
                               std::function<double()> seconds, QWidget* parent)
    : StepContent(parent), model_(host) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    auto* heading = StepText::title(tr("Test your microphone"));
    auto* lead = new KitText(tr("Say a few words. Do you see the bars move?"), KitFonts::system(14),
                             HalvoroTheme::inkMuted, KitText::Mode::wrappingWhenFull);
    for (KitText* text : {heading, lead}) {
        text->setAlignment(Qt::AlignHCenter);
        header->addWidget(text, 0, Qt::AlignHCenter);
    }
    layout->addLayout(header);

    auto* card = new CardSurface(20);
    // The lambda captures this, so the bars must not outlive this step and its model.
    bars_ = new MicLevelBars([this] { return model_.level(); }, std::move(seconds));
    card->contentLayout()->addWidget(bars_);
    layout->addWidget(card);

    changeMicrophone_ = new StyledButton(tr("No, change microphone"), ButtonStyles::ghost(false));
    // connect copies the callback here, so later changes to the services do not reach the button.
    connect(changeMicrophone_, &StyledButton::clicked, this, services.openSoundSettings);
    layout->addWidget(changeMicrophone_, 0, Qt::AlignHCenter);
    auto* hint = StepText::make(
        tr("Pick your input device in your desktop\u2019s sound settings, then come back."), 12.5,
        QFont::Normal, HalvoroTheme::inkFaint);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    // Without a sound-settings program the button and its hint would lead nowhere.
    const bool canChange = services.hasSoundSettings();
    changeMicrophone_->setVisible(canChange);
    hint->setVisible(canChange);
    layout->addStretch(1);
}

}  // namespace halvoro
