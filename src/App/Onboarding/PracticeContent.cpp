/*
 * Builds a practice step for one action. The step is a column holding the headline and its key, a
 * description, and either a target picker (translate) or a "Read in" choice (ask with a primary
 * language), followed by four try-area widgets; PracticeStepParts::layOut sets that column beside
 * a preview panel that follows model_. refresh shows one try area, checking in a fixed order:
 * missing key, absent or signed-out host, empty translate target, and otherwise the sample. It
 * runs at construction, on bindingsChanged and after each picker choice. attach and detach
 * register model_ with the host through attachment_.
 */
#include "App/Onboarding/PracticeContent.h"

#include <QVBoxLayout>

#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PracticeStepParts.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/PracticeHost.h"
#include "Support/SupportedLanguages.h"

namespace halvoro {

namespace {

// The constructor uses this only when the step gives no headline override; the trailing empty
// return covers just an enum value outside the listed cases.
QString actionHeadline(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return PracticeContent::tr("Try dictating");
        case ActionKind::translate:
            return PracticeContent::tr("Try translating");
        case ActionKind::ask:
            return PracticeContent::tr("Try asking");
        case ActionKind::polish:
            return PracticeContent::tr("Try polishing");
    }
    return {};
}

QString description(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return PracticeContent::tr(
                "Speak naturally \u2014 Halvoro removes filler, applies your corrections, and "
                "keeps every language exactly as you said it.");
        case ActionKind::translate:
            return PracticeContent::tr(
                "Speak in any language; Halvoro inserts a clean translation in the target "
                "language you choose below.");
        case ActionKind::ask:
            return PracticeContent::tr(
                "Press your shortcut anywhere, anytime \u2014 no cursor needed \u2014 and get a "
                "quick answer.");
        case ActionKind::polish:
            return PracticeContent::tr(
                "Say a rough, casual line and compare the preview \u2014 Halvoro rewrites it into "
                "clear, well-phrased prose that still means exactly what you said.");
    }
    return {};
}

// With a primary language the ask sample starts in it; without one the sample stays English and no
// "Read in" choice is built.
SampleLanguage initialSampleLanguage() {
    return OnboardingSamples::current().hasPrimaryLanguage ? SampleLanguage::primary
                                                           : SampleLanguage::english;
}

}  // namespace

// model_ gets the walkthrough's host, which may be null, and capturesSelection false;
// translateTarget_ starts from the saved preference, so a target chosen earlier is preselected in
// the picker.
PracticeContent::PracticeContent(ActionKind action, WalkthroughModel& walkthrough,
                                 UserDefaults& defaults, Overrides overrides, QWidget* parent)
    : StepContent(parent),
      walkthrough_(walkthrough),
      defaults_(defaults),
      overrides_(std::move(overrides)),
      model_(action, walkthrough.host(), false),
      translateTarget_(AppPreferences::translationTargetLanguage(defaults)),
      sampleLang_(initialSampleLanguage()) {
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    // The keycap starts empty; the first refresh fills it through showKey or hides it when the
    // action has no enabled binding.
    headline_ = StepText::title(overrides_.headline.value_or(actionHeadline(action)));
    keycap_ = new Keycap(QString());
    column->addWidget(PracticeStepParts::titleRow(headline_, keycap_));
    column->addWidget(
        StepText::make(description(action), 14, QFont::Normal, HalvoroTheme::inkMuted, true));

    if (action == ActionKind::translate) {
        // The first option has an empty code, so picking "Choose…" stores an empty target and
        // refresh then shows the chooseLanguage footnote instead of the sample.
        KitOptions options{{QString(), tr("Choose\u2026")}};
        for (const auto& language : SupportedLanguages::all()) {
            options.append({language.code, language.englishName + QStringLiteral(" \u00b7 ") +
                                               language.nativeName});
        }
        targetPicker_ = new HalvoroMenuPicker(options);
        targetPicker_->setSelection(translateTarget_);
        auto* label =
            StepText::make(tr("Translate into"), 13, QFont::DemiBold, HalvoroTheme::rowLabel);
        targetPicker_->setAccessibleName(label->text());
        connect(targetPicker_, &HalvoroMenuPicker::activated, this,
                [this](const QVariant& value) { chooseTarget(value.toString()); });
        auto* card = new CardSurface(12);
        card->contentLayout()->setSpacing(6);
        card->contentLayout()->addWidget(PracticeStepParts::row(8, {label, targetPicker_}));
        column->addWidget(card);
    }

    const OnboardingSamples samples = OnboardingSamples::current();
    // chooseSampleLanguage dereferences readIn_, which holds because only this control's signal
    // calls it, and the control exists only for ask with a primary language.
    if (action == ActionKind::ask && samples.hasPrimaryLanguage) {
        // "English" names the sample's language in every interface language.
        readIn_ = new HalvoroSegmented(
            {{static_cast<int>(SampleLanguage::english), QStringLiteral("English")},
             {static_cast<int>(SampleLanguage::primary), samples.primaryLanguageLabel}},
            HalvoroSegmented::SizeClass::small);
        readIn_->setSelection(static_cast<int>(sampleLang_));
        auto* label = StepText::make(tr("Read in"), 13, QFont::DemiBold, HalvoroTheme::rowLabel);
        readIn_->setAccessibleName(label->text());
        connect(readIn_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
            chooseSampleLanguage(static_cast<SampleLanguage>(value.toInt()));
        });
        column->addWidget(PracticeStepParts::row(8, {label, readIn_}));
    }

    // The three widgets below and the sample area are the four try areas; all are added here and
    // refresh sets exactly one of them visible.
    noShortcut_ = PracticeStepParts::shortcutMissingCard(
        tr("This action doesn\u2019t have a shortcut yet. Set one up to try it here."),
        tr("Set up a shortcut"), walkthrough);
    column->addWidget(noShortcut_);
    signIn_ = new Footnote(QStringLiteral("person.crop.circle"),
                           tr("Sign in from the main window to try this live."));
    column->addWidget(signIn_);
    chooseLanguage_ =
        new Footnote(QStringLiteral("globe"),
                     tr("Choose a language above, then press your shortcut to try it."));
    column->addWidget(chooseLanguage_);

    sampleArea_ = new QWidget;
    auto* sampleLayout = new QVBoxLayout(sampleArea_);
    sampleLayout->setContentsMargins(0, 0, 0, 0);
    sampleLayout->setSpacing(14);
    sample_ = PracticeStepParts::promptText();
    sampleLayout->addWidget(PracticeStepParts::promptCard(
        QStringLiteral("mic.fill"),
        StepText::make(action == ActionKind::translate
                           ? tr("Press your shortcut and say this in any language:")
                           : tr("Press your shortcut and read this aloud:"),
                       13, QFont::DemiBold, HalvoroTheme::rowLabel, true),
        sample_));
    auto* change = PracticeStepParts::linkButton(tr("Change shortcut"));
    connect(change, &StyledButton::clicked, this, [this] { walkthrough_.openShortcuts(); });
    sampleLayout->addWidget(change, 0, Qt::AlignLeft);
    column->addWidget(sampleArea_);
    column->addStretch(1);
    // beforeAfter stays at its default false, so this panel shows a result alone and never as a
    // said/wrote comparison; layOut installs the step's own horizontal layout around the column.
    panel_ = PracticeStepParts::layOut(this, column, model_);

    // Sign-in state and the translate target are not watched here; they are read again whenever
    // refresh runs.
    connect(&walkthrough, &WalkthroughModel::bindingsChanged, this, &PracticeContent::refresh);
    refresh();
}

void PracticeContent::attach() {
    attachment_.attach();
}

void PracticeContent::detach() {
    attachment_.detach();
}

QString PracticeContent::headline() const {
    return headline_->text();
}

QString PracticeContent::keycapText() const {
    // isVisibleTo(this) checks the keycap's hidden flag relative to this widget, so the answer
    // holds before the step is shown; showKey hides the keycap when no enabled binding exists.
    return keycap_->isVisibleTo(this) ? keycap_->text() : QString();
}

QString PracticeContent::sample() const {
    const OnboardingSamples samples = OnboardingSamples::current();
    switch (model_.action()) {
        case ActionKind::dictate:
            return samples.dictate;
        case ActionKind::translate:
            // The sentence to read is in another language than the target: a target equal to the
            // primary language code gives the English sentence, any other target the
            // primary-language one.
            return translateTarget_ == samples.primaryLanguageCode ? samples.translateReadEnglish
                                                                   : samples.translateReadPrimary;
        case ActionKind::ask:
            // Each override applies to its own language only: an English override leaves the
            // primary sample as OnboardingSamples gives it, and the reverse.
            if (sampleLang_ == SampleLanguage::primary) {
                return overrides_.samplePrimary.value_or(samples.askPrimary);
            }
            return overrides_.sampleEnglish.value_or(samples.askEnglish);
        case ActionKind::polish:
            // Polish has no fixed sentence, so the prompt card's text is left empty.
            return {};
    }
    return {};
}

void PracticeContent::chooseTarget(const QString& code) {
    // The choice is saved to the preferences at once, not when the step is left.
    translateTarget_ = code;
    AppPreferences::setTranslationTargetLanguage(code, defaults_);
    targetPicker_->setSelection(code);
    refresh();
}

void PracticeContent::chooseSampleLanguage(SampleLanguage language) {
    sampleLang_ = language;
    readIn_->setSelection(static_cast<int>(language));
    refresh();
}

void PracticeContent::refresh() {
    // showKey updates the keycap as a side effect, so the title row matches the current bindings
    // whichever try area wins below.
    const auto key = PracticeStepParts::showKey(*keycap_, model_.action(), walkthrough_);

    const PracticeHost* host = model_.host();
    // The first condition that applies wins: a translate step with no key and an empty target
    // shows noShortcut, not chooseLanguage.
    if (!key) {
        tryArea_ = TryArea::noShortcut;
    } else if (!host || !host->isSignedIn()) {
        tryArea_ = TryArea::signIn;
    } else if (model_.action() == ActionKind::translate && translateTarget_.isEmpty()) {
        tryArea_ = TryArea::chooseLanguage;
    } else {
        tryArea_ = TryArea::sample;
        // The sample text is rewritten only when the sample area wins; while another area shows,
        // it keeps its last text.
        sample_->setText(sample());
    }
    noShortcut_->setVisible(tryArea_ == TryArea::noShortcut);
    signIn_->setVisible(tryArea_ == TryArea::signIn);
    chooseLanguage_->setVisible(tryArea_ == TryArea::chooseLanguage);
    sampleArea_->setVisible(tryArea_ == TryArea::sample);
}

}  // namespace halvoro
