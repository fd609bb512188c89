/*
 * Builds a live Dictate practice that demonstrates either filler removal or list formatting,
 * taking its sample sentence from OnboardingSamples. Like the selection step, refresh picks one of
 * three areas (the missing-shortcut card, the read-aloud block or the sign-in note) at
 * construction and on each bindingsChanged. The read-aloud block groups the prompt card and a
 * "Change shortcut" link, so the two show and hide together. The preview is laid out in
 * before-and-after form.
 */
#include "App/Onboarding/ShowcaseContent.h"

#include <QVBoxLayout>

#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PracticeStepParts.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/PracticeHost.h"

namespace halvoro {

ShowcaseContent::ShowcaseContent(Showcase showcase, WalkthroughModel& walkthrough, QWidget* parent)
    : StepContent(parent),
      showcase_(showcase),
      walkthrough_(walkthrough),
      model_(ActionKind::dictate, walkthrough.host(), false) {
    const bool fillers = showcase == Showcase::fillers;

    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    title_ = StepText::title(fillers ? tr("Filler words, gone") : tr("Lists, formatted for you"));
    keycap_ = new Keycap(QString());
    column->addWidget(PracticeStepParts::titleRow(title_, keycap_));
    column->addWidget(StepText::make(
        fillers ? tr("Read it with the \u201cum\u201ds and \u201c\u55ef\u201ds \u2014 Halvoro "
                     "drops the filler automatically.")
                // The escape ends before "first": its letters would read as more hex digits.
                : tr("Say \u201c"
                     "first\u2026 second\u2026 third\u2026\u201d and watch Halvoro lay "
                     "it out as a numbered list."),
        14, QFont::Normal, HalvoroTheme::inkMuted, true));

    shortcutMissing_ = PracticeStepParts::shortcutMissingCard(
        tr("This needs your Dictate shortcut. Set one up to try it here."), tr("Set up a shortcut"),
        walkthrough);
    column->addWidget(shortcutMissing_);

    // A plain container with zero margins and the column's own spacing of 14, so its children line
    // up with the rest of the column.
    readAloud_ = new QWidget;
    auto* readAloud = new QVBoxLayout(readAloud_);
    readAloud->setContentsMargins(0, 0, 0, 0);
    readAloud->setSpacing(14);
    // Filled here and again by refresh whenever the read-aloud block is chosen.
    sample_ = PracticeStepParts::promptText(sample());
    readAloud->addWidget(PracticeStepParts::promptCard(
        QStringLiteral("mic.fill"),
        StepText::make(tr("Press your shortcut and read this aloud:"), 13, QFont::DemiBold,
                       HalvoroTheme::rowLabel, true),
        sample_));
    changeShortcut_ = PracticeStepParts::linkButton(tr("Change shortcut"));
    // With this step as the connection's context, the connection ends when the step is destroyed.
    connect(changeShortcut_, &StyledButton::clicked, this,
            [this] { walkthrough_.openShortcuts(); });
    readAloud->addWidget(changeShortcut_, 0, Qt::AlignLeft);
    column->addWidget(readAloud_);

    signIn_ = new Footnote(QStringLiteral("person.crop.circle"),
                           tr("Sign in from the main window to try this live."));
    column->addWidget(signIn_);
    column->addStretch(1);
    // true asks layOut for the before-and-after preview.
    panel_ = PracticeStepParts::layOut(this, column, model_, true);

    connect(&walkthrough, &WalkthroughModel::bindingsChanged, this, &ShowcaseContent::refresh);
    refresh();
}

void ShowcaseContent::attach() {
    attachment_.attach();
}

void ShowcaseContent::detach() {
    attachment_.detach();
}

QString ShowcaseContent::title() const {
    return title_->text();
}

QString ShowcaseContent::keycapText() const {
    // Empty whenever showKey has hidden the keycap, whether or not the step itself is showing.
    return keycap_->isVisibleTo(this) ? keycap_->text() : QString();
}

QString ShowcaseContent::sample() const {
    // Data in the interface's language, never looked up in the string tables.
    const OnboardingSamples samples = OnboardingSamples::current();
    return showcase_ == Showcase::fillers ? samples.showcaseFillers : samples.showcaseLists;
}

void ShowcaseContent::refresh() {
    // Same precedence as the selection step: no enabled Dictate key beats the sign-in check, and a
    // null host counts as signed out.
    const auto key = PracticeStepParts::showKey(*keycap_, ActionKind::dictate, walkthrough_);

    const PracticeHost* host = model_.host();
    if (!key) {
        area_ = ActionArea::shortcutMissing;
    } else if (host && host->isSignedIn()) {
        area_ = ActionArea::readAloud;
        sample_->setText(sample());
    } else {
        area_ = ActionArea::signIn;
    }
    shortcutMissing_->setVisible(area_ == ActionArea::shortcutMissing);
    // The link lives inside readAloud_, so it is hidden along with the read-aloud block.
    readAloud_->setVisible(area_ == ActionArea::readAloud);
    signIn_->setVisible(area_ == ActionArea::signIn);
}

}  // namespace halvoro
