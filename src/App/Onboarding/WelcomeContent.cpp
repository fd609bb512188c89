/*
 * Lays out the first walkthrough step. An intro holds the mark, a title and one fixed English
 * sentence. Below it, a card holds three feature rows, each an icon tile beside a bold title and
 * wrapping text. A trailing stretch takes up any spare height, which keeps the content packed at
 * the top of a taller page.
 */
#include "App/Onboarding/WelcomeContent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AnswerPanel/SymbolView.h"
#include "App/Onboarding/StepText.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"

namespace halvoro {

namespace {

// Builds one feature row; the icon tile is top-aligned so that it stays level with the title when
// the description wraps onto more lines.
QWidget* featureRow(const QString& glyph, const QString& title, const QString& text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new IconTile(glyph, 30, 8, 15), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(StepText::make(title, 15.5, QFont::DemiBold, HalvoroTheme::ink));
    texts->addWidget(StepText::make(text, 13.5, QFont::Normal, HalvoroTheme::inkFaint, true));
    // The text column takes stretch 1, so it absorbs the row's spare width while the tile keeps
    // its own size.
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

WelcomeContent::WelcomeContent(QWidget* parent) : StepContent(parent) {
    auto* layout = new QVBoxLayout(this);
    // The step adds no margins of its own; its padding comes from the page that holds it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(8);
    auto* mark = new SymbolView(QStringLiteral(":/halvoro/images/HalvoroMenuBar.svg"));
    mark->setSymbolSize(40);
    mark->setTint(HalvoroTheme::violet());
    // Left alignment keeps the mark at its own size instead of letting it widen across the column.
    intro->addWidget(mark, 0, Qt::AlignLeft);
    intro->addWidget(StepText::make(tr("Welcome to Halvoro"), 28, QFont::Bold, HalvoroTheme::ink));
    // Shown as written, never looked up in the string tables.
    intro->addWidget(StepText::make(
        QStringLiteral("Press a key, speak, and polished text appears at your cursor in any app. "
                       "Let\u2019s set things up and try it \u2014 it only takes a minute."),
        15, QFont::Normal, HalvoroTheme::inkMuted, true));
    layout->addLayout(intro);

    auto* card = new CardSurface(16);
    card->contentLayout()->setSpacing(12);
    card->contentLayout()->addWidget(
        featureRow(QStringLiteral("mic.fill"), tr("Dictate"),
                   tr("Speak naturally \u2014 Halvoro cleans up the filler and punctuation.")));
    card->contentLayout()->addWidget(
        featureRow(QStringLiteral("globe"), tr("Translate"),
                   tr("Say it in one language, insert it in another.")));
    card->contentLayout()->addWidget(
        featureRow(QStringLiteral("sparkles"), tr("Ask & Polish"),
                   tr("Get quick answers or rewrite what you wrote, by voice.")));
    layout->addWidget(card);
    layout->addStretch(1);
}

}  // namespace halvoro
