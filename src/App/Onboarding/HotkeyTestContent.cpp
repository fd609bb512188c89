/*
 * Builds the shortcut-test step: a centred heading and lead, a two-page card stack and a footnote.
 * The first page says the action has no shortcut yet and offers to set one up. The second shows
 * the action's first enabled key, with a "works" row or a "waiting" row below it. The page follows
 * the walkthrough's bindings through bindingsChanged, and the rows follow the HotkeyTestModel
 * through pressedChanged. attach and detach pass the model to the practice host, which reports the
 * key's presses to it.
 */
#include "App/Onboarding/HotkeyTestContent.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/ModifierHotkey.h"

namespace halvoro {

namespace {

// One row of glyph and text, six pixels apart and without margins; the layout takes both widgets
// as children of the row.
QWidget* statusRow(const QString& glyph, qreal glyphSize, std::function<QColor()> glyphColor,
                   KitText* text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new SymbolGlyph(glyph, glyphSize, std::move(glyphColor)));
    layout->addWidget(text);
    return row;
}

}  // namespace

HotkeyTestContent::HotkeyTestContent(ActionKind action, WalkthroughModel& walkthrough,
                                     QWidget* parent)
    : StepContent(parent), walkthrough_(walkthrough), model_(action, walkthrough.host()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    auto* heading = StepText::title(tr("Test your %1 key").arg(title(action)));
    heading->setAlignment(Qt::AlignHCenter);
    header->addWidget(heading, 0, Qt::AlignHCenter);
    auto* lead = StepText::make(tr("Give it a quick press to confirm it works \u2014 this is just "
                                   "a test, nothing is recorded."),
                                14, QFont::Normal, HalvoroTheme::inkMuted, true);
    lead->setAlignment(Qt::AlignHCenter);
    header->addWidget(lead);
    layout->addLayout(header);

    // Page order matters: showBindings falls back to widget(0), so the unbound card must be added
    // first.
    cards_ = new QStackedWidget;
    auto* unbound = new CardSurface(14);
    unbound->contentLayout()->setSpacing(8);
    unbound->contentLayout()->addWidget(
        StepText::make(tr("This action doesn\u2019t have a shortcut yet. Set one up to try it "
                          "here."),
                       13.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    auto* setUp = new StyledButton(tr("Set up a shortcut"), ButtonStyles::ghost(false));
    connect(setUp, &StyledButton::clicked, this, [this] { walkthrough_.openShortcuts(); });
    unbound->contentLayout()->addWidget(setUp);
    cards_->addWidget(unbound);

    auto* keyCard = new CardSurface(24);
    // Kept so that showBindings and showsKeyCard can tell the key page from the unbound one.
    keyCard_ = keyCard;
    keyCard->contentLayout()->setSpacing(14);
    keycap_ = new Keycap(QString());
    keyCard->contentLayout()->addWidget(keycap_, 0, Qt::AlignHCenter);
    pressedRow_ = statusRow(
        QStringLiteral("checkmark.circle.fill"), 16, HalvoroTheme::positive,
        StepText::make(tr("Your shortcut works!"), 15, QFont::DemiBold, HalvoroTheme::positive));
    waitingRow_ = statusRow(QStringLiteral("hand.tap"), 13, HalvoroTheme::violet,
                            StepText::make(tr("Press it now \u2014 waiting\u2026"), 13.5,
                                           QFont::Normal, HalvoroTheme::inkFaint));
    keyCard->contentLayout()->addWidget(pressedRow_, 0, Qt::AlignHCenter);
    keyCard->contentLayout()->addWidget(waitingRow_, 0, Qt::AlignHCenter);
    cards_->addWidget(keyCard);
    layout->addWidget(cards_);

    layout->addWidget(new Footnote(QStringLiteral("slider.horizontal.3"),
                                   tr("Change these anytime in Settings \u2192 Shortcuts.")));
    layout->addStretch(1);

    // Both handlers run once here so the page and rows match the state before the first show;
    // later changes arrive by signal.
    connect(&walkthrough, &WalkthroughModel::bindingsChanged, this,
            &HotkeyTestContent::showBindings);
    connect(&model_, &HotkeyTestModel::pressedChanged, this, &HotkeyTestContent::showPressed);
    showBindings();
    showPressed();
}

bool HotkeyTestContent::showsKeyCard() const {
    return cards_->currentWidget() == keyCard_;
}

QString HotkeyTestContent::statusText() const {
    if (!showsKeyCard()) {
        return {};
    }
    // Uses the same strings as the two status rows, so a wording change must be made in both
    // places.
    return model_.pressed() ? tr("Your shortcut works!") : tr("Press it now \u2014 waiting\u2026");
}

void HotkeyTestContent::showBindings() {
    const auto key = firstEnabledHotkey(model_.action(), walkthrough_.bindings());
    // With no enabled key the keycap keeps its old text, but its card is no longer the current
    // page.
    if (key) {
        keycap_->setText(shortTitle(*key));
    }
    cards_->setCurrentWidget(key ? keyCard_ : cards_->widget(0));
}

// Exactly one of the two rows is visible at any time.
void HotkeyTestContent::showPressed() {
    pressedRow_->setVisible(model_.pressed());
    waitingRow_->setVisible(!model_.pressed());
}

}  // namespace halvoro
