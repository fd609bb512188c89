/*
 * Builds the step that explains the Polish mode. A header holds an icon tile, the title and a
 * description with inline emphasis. A card lists two preferences, and an action section has a
 * button that asks the WalkthroughModel to open Writing & Style. The widget keeps only pointers to
 * the description and the button. minimumSizeHint drops the height so the surrounding layout may
 * shrink it vertically.
 */
#include "App/Onboarding/PolishExplainerContent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Onboarding/InlineMarkdownText.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// Like the privacy rows on the permissions step, but the glyph is aligned to the top directly
// instead of through a stretch. The row is returned without a parent until a layout takes it.
QWidget* preferenceRow(const QString& glyph, const QString& title, const QString& detail) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new SymbolGlyph(glyph, 14, HalvoroTheme::violet), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(StepText::make(title, 14.5, QFont::DemiBold, HalvoroTheme::ink));
    texts->addWidget(StepText::make(detail, 13, QFont::Normal, HalvoroTheme::inkFaint, true));
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

PolishExplainerContent::PolishExplainerContent(WalkthroughModel& walkthrough, QWidget* parent)
    : StepContent(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new IconTile(QStringLiteral("wand.and.stars"), 30, 8, 15));
    titleRow->addWidget(StepText::title(tr("Polish: speak rough, get polished writing")));
    titleRow->addStretch(1);
    header->addLayout(titleRow);
    // The emphasis marks belong to the looked-up text, so a translation places its own.
    description_ = new InlineMarkdownText(
        tr("An optional, off-by-default mode that rewrites what you say into clear, "
           "well-phrased prose \u2014 clearer words, fixed grammar, smoother sentences. Unlike "
           "plain Dictate (which stays faithful, word-for-word), Polish improves *how* it reads "
           "while keeping exactly *what* you meant."),
        KitFonts::system(14), HalvoroTheme::inkMuted);
    header->addWidget(description_);
    layout->addLayout(header);

    auto* card = new CardSurface(16);
    card->contentLayout()->setSpacing(10);
    // The caption comes from StepText::make and then gets letter spacing through
    // KitFonts::tracked, because make is not given any tracking.
    auto* caption = StepText::make(tr("Make it yours"), 13, QFont::Bold, HalvoroTheme::inkFaint);
    caption->setFont(KitFonts::tracked(caption->font(), 0.6));
    card->contentLayout()->addWidget(caption);
    card->contentLayout()->addWidget(preferenceRow(
        QStringLiteral("text.alignleft"), tr("Style Notes"),
        tr("The real lever. Free-text preferences \u2014 sentence length, voice, preferred "
           "spellings \u2014 that Polish can act on (it may change wording). Sent only with "
           "Polish and assistant edits, never with plain dictation.")));
    card->contentLayout()->addWidget(
        preferenceRow(QStringLiteral("textformat"), tr("Tone"),
                      tr("A lighter touch: formal / neutral / casual adjusts only contractions and "
                         "punctuation, not word choice. (Plain dictation uses it too.)")));
    layout->addWidget(card);

    auto* action = new QVBoxLayout;
    action->setSpacing(6);
    action->addWidget(
        StepText::make(tr("Turn it on when you want it"), 14, QFont::DemiBold, HalvoroTheme::ink));
    action->addWidget(StepText::make(
        tr("Enable \u201cPolished phrasing\u201d and write your Style Notes in Writing & Style. "
           "If you\u2019ll use it often, add a dedicated Polish shortcut in Settings \u2192 "
           "Shortcuts."),
        13.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    openWritingStyle_ = new StyledButton(tr("Open Writing & Style"), ButtonStyles::ghost(false));
    // walkthrough is captured by reference, so the WalkthroughModel must outlive this widget for
    // the button to be usable.
    connect(openWritingStyle_, &StyledButton::clicked, this,
            [&walkthrough] { walkthrough.openWritingStyle(); });
    action->addWidget(openWritingStyle_, 0, Qt::AlignLeft);
    layout->addLayout(action);
    // The trailing stretch keeps the sections packed at the top when the step is given more height
    // than they need.
    layout->addStretch(1);
}

// Keeps the width the base class asks for but reports a minimum height of 0, so the layout may
// make this step shorter than its text needs.
QSize PolishExplainerContent::minimumSizeHint() const {
    return {StepContent::minimumSizeHint().width(), 0};
}

}  // namespace halvoro
