/*
 * Builds the permissions step. A left column holds three permission rows, a hint for a refused
 * accessibility request and a relaunch notice; a privacy card sits on the right. The rows keep no
 * state of their own: each stateChanged from OnboardingModel calls showState, which copies the
 * model's state into the rows and toggles the notice. The row actions go to OnboardingServices,
 * and their callbacks ask the model for a fresh read. Those callbacks are guarded because the
 * widget or the model may be gone by the time an answer arrives.
 */
#include "App/Onboarding/PermissionsContent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Onboarding/OnboardingModel.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughPermissionRow.h"
#include "Support/HalvoroControls/CautionBox.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// One line of the privacy card: the glyph sits in its own column, held at the top by a stretch,
// and the title and wrapped text take the rest of the width. The row is returned without a parent;
// the caller's layout takes it over.
QWidget* privacyRow(const QString& glyph, const QString& title, const QString& text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto* glyphColumn = new QVBoxLayout;
    glyphColumn->setContentsMargins(0, 1, 0, 0);
    glyphColumn->addWidget(new SymbolGlyph(glyph, 13, HalvoroTheme::violet));
    glyphColumn->addStretch(1);
    layout->addLayout(glyphColumn);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(StepText::make(title, 14, QFont::DemiBold, HalvoroTheme::ink));
    texts->addWidget(StepText::make(text, 12.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

PermissionsContent::PermissionsContent(OnboardingModel& model, OnboardingServices services,
                                       QWidget* parent)
    : StepContent(parent), model_(&model), services_(std::move(services)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    left->addWidget(StepText::title(tr("Grant three permissions")));
    left->addWidget(StepText::make(tr("Halvoro needs these to hear you, detect your hotkey, and "
                                      "insert text. Grant them once."),
                                   14, QFont::Normal, HalvoroTheme::inkMuted, true));
    microphone_ = new WalkthroughPermissionRow(
        tr("Microphone"),
        tr("To hear you while you hold the hotkey. Audio is never recorded to disk."),
        [this] { requestMicrophone(); });
    // Listening to keys needs no grant on X11; only the session type decides it.
    inputMonitoring_ = new WalkthroughPermissionRow(
        tr("Keyboard access"),
        tr("To detect the dictation hotkey globally. We only watch for that one key."), {},
        tr("Needs an X11 session"));
    accessibility_ = new WalkthroughPermissionRow(
        tr("Accessibility"),
        tr("To insert the cleaned text at your cursor. No screen or keystroke logging."),
        [this] { enableAccessibility(); });
    left->addWidget(microphone_);
    left->addWidget(inputMonitoring_);
    left->addWidget(accessibility_);
    accessibilityHint_ = StepText::make(
        tr("Accessibility couldn\u2019t be turned on for this session. Turn it on in your "
           "desktop\u2019s accessibility settings."),
        12.5, QFont::Normal, HalvoroTheme::inkFaint, true);
    // The hint starts hidden. Only enableAccessibility's answer shows it, and showState only hides
    // it.
    accessibilityHint_->hide();
    left->addWidget(accessibilityHint_);

    relaunchNotice_ = new QWidget;
    auto* notice = new QHBoxLayout(relaunchNotice_);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->setSpacing(10);
    notice->addWidget(
        new CautionBox(tr("Keyboard access is granted. Relaunch to finish enabling the hotkey.")),
        1);
    auto* relaunch = new StyledButton(tr("Relaunch"), ButtonStyles::ghost(false));
    // The model may already be destroyed when the button is clicked; the click then does nothing.
    connect(relaunch, &StyledButton::clicked, this, [this] {
        if (model_) {
            model_->relaunch();
        }
    });
    notice->addWidget(relaunch);
    left->addWidget(relaunchNotice_);
    left->addStretch(1);
    layout->addLayout(left, 1);

    auto* privacy = new CardSurface(16);
    privacy->setFixedWidth(230 + 32);
    privacy->contentLayout()->setSpacing(14);
    privacy->contentLayout()->addWidget(
        new KitText(tr("Your privacy"), KitFonts::tracked(KitFonts::system(13, QFont::Bold), 0.6),
                    HalvoroTheme::inkFaint));
    privacy->contentLayout()->addWidget(
        privacyRow(QStringLiteral("lock.fill"), tr("No audio kept"),
                   tr("Your voice is processed and discarded \u2014 never stored.")));
    privacy->contentLayout()->addWidget(
        privacyRow(QStringLiteral("hand.raised.fill"), tr("Never trained on"),
                   tr("Your dictation is never used to train models.")));
    privacy->contentLayout()->addWidget(
        privacyRow(QStringLiteral("internaldrive.fill"), tr("On-device history"),
                   tr("Your history stays on this computer. Only you can see it.")));
    layout->addWidget(privacy, 0, Qt::AlignTop);

    // showState is also called once directly, so the rows show the model's current state before
    // any stateChanged arrives.
    connect(&model, &OnboardingModel::stateChanged, this, &PermissionsContent::showState);
    showState();
}

void PermissionsContent::showState() {
    if (!model_) {
        return;
    }
    const auto& state = model_->state();
    microphone_->setGranted(state.microphone);
    inputMonitoring_->setGranted(state.inputMonitoring);
    accessibility_->setGranted(state.accessibility);
    // This only hides the hint, never shows it. A poll that still finds accessibility off leaves
    // whatever the last enableAccessibility answer decided.
    if (state.accessibility) {
        accessibilityHint_->hide();
    }
    // For example, the notice shows if keyboard access was missing when the window opened and a
    // later read reports it granted. If it was already granted at open, the notice stays hidden.
    relaunchNotice_->setVisible(model_->relaunchNoticeShown());
}

void PermissionsContent::requestMicrophone() {
    // The answer may come after the window closed: then there is nothing to refresh.
    services_.requestMicrophone([model = model_] {
        if (model) {
            model->refresh();
        }
    });
}

void PermissionsContent::enableAccessibility() {
    // Here the widget itself is guarded, because the callback touches accessibilityHint_.
    // done(false) shows the hint and done(true) hides it; either way a fresh read follows.
    services_.enableAccessibility([self = QPointer(this)](bool enabled) {
        if (!self) {
            return;
        }
        self->accessibilityHint_->setVisible(!enabled);
        if (self->model_) {
            self->model_->refresh();
        }
    });
}

}  // namespace halvoro
