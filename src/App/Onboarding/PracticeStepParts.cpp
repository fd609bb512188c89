#include "App/Onboarding/PracticeStepParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/ActionBinding.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro::PracticeStepParts {

QWidget* row(int spacing, std::initializer_list<QWidget*> children) {
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    bool wraps = false;
    for (QWidget* child : children) {
        // A text that wraps takes the width left, so it breaks only where it must.
        const auto* text = qobject_cast<KitText*>(child);
        const bool grows = text && text->mode() == KitText::Mode::wrapping;
        wraps = wraps || grows;
        layout->addWidget(child, grows ? 1 : 0, Qt::AlignVCenter);
    }
    if (!wraps) {
        layout->addStretch(1);
    }
    return widget;
}

CardSurface* shortcutMissingCard(const QString& message, const QString& setUp,
                                 const WalkthroughModel& walkthrough) {
    auto* card = new CardSurface(14);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(
        StepText::make(message, 13.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    auto* button = new StyledButton(setUp, ButtonStyles::ghost(false));
    QObject::connect(button, &StyledButton::clicked, card,
                     [&walkthrough] { walkthrough.openShortcuts(); });
    card->contentLayout()->addWidget(button);
    return card;
}

StyledButton* linkButton(const QString& title) {
    return new StyledButton(title, ButtonStyles::link());
}

KitText* promptText(const QString& text) {
    QFont font = KitFonts::system(15, QFont::Medium);
    font.setItalic(true);
    auto* prompt = new KitText(text, font, HalvoroTheme::ink, KitText::Mode::wrapping);
    prompt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return prompt;
}

CardSurface* promptCard(const QString& symbol, QWidget* label, KitText* text) {
    auto* card = new CardSurface(14);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(
        row(6, {new SymbolGlyph(symbol, 12, HalvoroTheme::violet), label}));
    card->contentLayout()->addWidget(text);
    return card;
}

std::optional<ModifierHotkey> showKey(Keycap& keycap, ActionKind action,
                                      const WalkthroughModel& walkthrough) {
    const auto key = firstEnabledHotkey(action, walkthrough.bindings());
    keycap.setText(key ? shortTitle(*key) : QString());
    keycap.setVisible(key.has_value());
    return key;
}

PracticePreviewPanel* layOut(QWidget* step, QVBoxLayout* column, const PracticeModel& model,
                             bool beforeAfter) {
    auto* layout = new QHBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->setAlignment(Qt::AlignTop);
    layout->addLayout(column, 1);
    auto* panel = new PracticePreviewPanel;
    panel->setFixedWidth(PracticePreviewPanel::width);
    panel->follow(&model, beforeAfter);
    layout->addWidget(panel, 0, Qt::AlignTop);
    return panel;
}

}  // namespace halvoro::PracticeStepParts
