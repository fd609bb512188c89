/*
 * Builds the Assistant pane as a header and two read-only cards, each a wrapped paragraph over a
 * footnote. The pane keeps the model only to hand it back through model(); nothing in this pane
 * reads or writes it.
 */
#include "Settings/Views/AssistantSettingsView.h"

#include "Settings/SettingsModel.h"
#include "Settings/Views/PaneBody.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// The two paragraphs stay in English in every interface language: no lookup.
KitText* paragraph(const QString& text) {
    return new KitText(text, KitFonts::system(14), &HalvoroTheme::rowLabel,
                       KitText::Mode::wrapping);
}

// `glyph` heads the card and `noteGlyph` marks its footnote, which is pushed 10 pixels below the
// paragraph.
SectionCard* card(const QString& glyph, const QString& title, const QString& body,
                  const QString& noteGlyph, const QString& note) {
    auto* section = new SectionCard(glyph, title, std::nullopt);
    section->addContent(paragraph(body));
    auto* footnote = new Footnote(noteGlyph, note);
    footnote->setContentsMargins(0, 10, 0, 0);
    section->addContent(footnote);
    return section;
}

}  // namespace

AssistantSettingsView::AssistantSettingsView(SettingsModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("assistantPane"));
    auto* header = new PaneHeader(std::nullopt, tr("Assistant"),
                                  tr("Ask questions or edit your selected text on demand."));
    // The paragraph bodies are QStringLiteral, not tr, so the translation tools never list them;
    // titles and footnotes go through tr. The character cap in the privacy note is only text here;
    // nothing in this pane enforces it.
    PaneBody::install(
        this, header,
        {card(QStringLiteral("sparkles"), tr("How it works"),
              QStringLiteral("Hold (or tap) the assistant key, speak, and release. With text "
                             "selected, the assistant rewrites it or answers a question about it. "
                             "Without a selection, ask anything — the answer appears in a floating "
                             "panel."),
              QStringLiteral("command"), tr("Set the assistant shortcut in the Shortcuts pane.")),
         card(QStringLiteral("lock.fill"), tr("Privacy"),
              QStringLiteral("When you press the assistant key, the selected text is sent to the "
                             "assistant service for that request only."),
              QStringLiteral("lock.shield"),
              tr("Read only when you press the key · capped at 20,000 characters · never "
                 "passively."))});
}

}  // namespace halvoro
