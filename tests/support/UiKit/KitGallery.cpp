/*
 * Builds one scrollable pane that shows each kit control once or twice, grouped into section cards
 * stacked in a vertical layout. That stack goes into a PaneScaffold under a PaneHeader, and the
 * scaffold fills the gallery. Every control with a value is connected to itself: the value it
 * emits is passed straight back through its own setter. So a click or an edit shows up only
 * through that round trip. Object names on the interactive controls let callers find them with
 * findChild.
 */
#include "support/UiKit/KitGallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Support/HalvoroControls/AddChip.h"
#include "Support/HalvoroControls/Avatar.h"
#include "Support/HalvoroControls/CautionBox.h"
#include "Support/HalvoroControls/FlowLayout.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/PaneHeader.h"
#include "Support/HalvoroControls/PaneScaffold.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/SectionCard.h"
#include "Support/HalvoroControls/SettingRow.h"
#include "Support/HalvoroControls/SourceBadge.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/CardLabel.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"

namespace halvoro::test {

namespace {

// Lays `widgets` left to right with no margins and centres each one vertically. The trailing
// stretch takes up the spare width, so the widgets stay packed at the left instead of spreading
// out. Adding the widgets to the layout reparents them to `line`, and whoever adds `line` to a
// layout owns the rest.
QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 10) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return line;
}

}  // namespace

// The content widget and its stack are filled first and wrapped in the scaffold at the end. Each
// card is complete before it is added to the stack, so the stack order is the order on screen.
KitGallery::KitGallery(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* settings = new SectionCard(QStringLiteral("waveform"), QStringLiteral("Indicator"),
                                     QStringLiteral("How the floating indicator looks while you "
                                                    "dictate."));
    auto* toggle = new HalvoroToggle;
    toggle->setObjectName(QStringLiteral("toggle"));
    toggle->setOn(true);
    // The clicked flag goes back through setOn. This is the round trip that makes the toggle
    // change state when clicked.
    connect(toggle, &QAbstractButton::clicked, toggle, [toggle](bool on) { toggle->setOn(on); });
    settings->addContent(new SettingRow(QStringLiteral("Show live transcript"),
                                        QStringLiteral("The text appears as you speak. A long "
                                                       "sub-line wraps onto further lines and is "
                                                       "never cut short."),
                                        toggle));
    settings->addContent(new CardDivider);
    // Small segments sit inside a setting row. The large set further down fills its card on its
    // own.
    auto* waveform =
        new HalvoroSegmented({{QStringLiteral("violet"), QStringLiteral("Violet")},
                              {QStringLiteral("monochrome"), QStringLiteral("Monochrome")}},
                             HalvoroSegmented::SizeClass::small);
    waveform->setObjectName(QStringLiteral("waveform"));
    waveform->setSelection(QStringLiteral("violet"));
    connect(waveform, &HalvoroSegmented::activated, waveform,
            [waveform](const QVariant& value) { waveform->setSelection(value); });
    settings->addContent(new SettingRow(QStringLiteral("Waveform"), std::nullopt, waveform));
    settings->addContent(new CardDivider);
    // "All apps" carries a null QVariant as its value. The picker is given no initial selection
    // here.
    auto* picker = new HalvoroMenuPicker({{QVariant(), QStringLiteral("All apps")},
                                          {QStringLiteral("mail"), QStringLiteral("Mail")},
                                          {QStringLiteral("notes"), QStringLiteral("Notes")}});
    picker->setObjectName(QStringLiteral("picker"));
    connect(picker, &HalvoroMenuPicker::activated, picker,
            [picker](const QVariant& value) { picker->setSelection(value); });
    settings->addContent(new SettingRow(QStringLiteral("Application"), std::nullopt, picker));
    stack->addWidget(settings);

    // A card with neither a symbol nor a subtitle, which shows the title-only form.
    auto* modes = new SectionCard(std::nullopt, QStringLiteral("Activation"), std::nullopt);
    auto* activation = new HalvoroSegmented(
        {{QStringLiteral("holdToTalk"), QStringLiteral("Hold to talk")},
         {QStringLiteral("tapToToggle"), QStringLiteral("Tap to start, tap to stop")}},
        HalvoroSegmented::SizeClass::large);
    activation->setObjectName(QStringLiteral("activation"));
    // This is the only value control that is not placed in a SettingRow, and the only one given an
    // accessible name directly.
    activation->setAccessibleName(QStringLiteral("Activation"));
    activation->setSelection(QStringLiteral("tapToToggle"));
    connect(activation, &HalvoroSegmented::activated, activation,
            [activation](const QVariant& value) { activation->setSelection(value); });
    modes->addContent(activation);
    auto* keys = row({new Keycap(QStringLiteral("Right Alt")), new Keycap(QStringLiteral("Menu")),
                      new CardLabel(QStringLiteral("sparkles"), QStringLiteral("Assistant"))});
    // The 12 px top margin keeps the keycaps apart from the segments above.
    keys->setContentsMargins(0, 12, 0, 0);
    modes->addContent(keys);
    stack->addWidget(modes);

    auto* words = new SectionCard(QStringLiteral("character.book.closed.fill"),
                                  QStringLiteral("Dictionary"), std::nullopt);
    auto* search = new SearchField(QStringLiteral("Search words"));
    search->setObjectName(QStringLiteral("search"));
    // The edited text is written back with setText, the same round trip the other controls use.
    connect(search, &SearchField::textEdited, search,
            [search](const QString& text) { search->setText(text); });
    words->addContent(search);
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(6, 6, chips);
    flow->setContentsMargins(0, 12, 0, 12);
    for (const char* language : {"English", "Deutsch", "Ελληνικά", "Español", "<b>Français</b>"}) {
        // QString::fromUtf8 is needed because the Greek and accented literals are UTF-8 bytes.
        auto* chip = new TagChip(QString::fromUtf8(language), true);
        flow->addWidget(chip);
    }
    flow->addWidget(new TagChip(QStringLiteral("Italiano (fixed)"), false));
    flow->addWidget(new AddChip(QStringLiteral("Add language")));
    words->addContent(chips);
    words->addContent(
        row({new SourceBadge(SourceBadge::Kind::manual, QStringLiteral("Manual")),
             new SourceBadge(SourceBadge::Kind::suggested, QStringLiteral("Suggested"))}));
    stack->addWidget(words);

    stack->addWidget(new Footnote(QStringLiteral("lock.fill"),
                                  QStringLiteral("Transcripts stay on this computer. The note "
                                                 "wraps onto as many lines as it needs, with its "
                                                 "symbol level with the first line.")));
    stack->addWidget(new CautionBox(QStringLiteral("Allow accessibility access to insert text.")));
    // One avatar gets initials and one gets an empty string, at different sizes. The spinners take
    // a member pointer into HalvoroTheme for their colour.
    stack->addWidget(row({new Avatar(QStringLiteral("AK"), 40), new Avatar(QString(), 28),
                          new Spinner(Spinner::Size::regular, &HalvoroTheme::inkMuted),
                          new Spinner(Spinner::Size::small, &HalvoroTheme::violet)}));
    stack->addWidget(
        row({new StyledButton(QStringLiteral("Continue"), ButtonStyles::primary(false)),
             new StyledButton(QStringLiteral("Import…"), ButtonStyles::ghost(false)),
             new StyledButton(QStringLiteral("Delete all data"), ButtonStyles::danger())}));
    // Added straight to the stack instead of through row, so no stretch sits beside the wide
    // button.
    auto* wide = new StyledButton(QStringLiteral("Sign in"), ButtonStyles::primary(true));
    stack->addWidget(wide);

    auto* header =
        new PaneHeader(QStringLiteral("UI kit"), QStringLiteral("Gallery"),
                       QStringLiteral("Every piece of the kit, in the current theme."),
                       new StyledButton(QStringLiteral("Done"), ButtonStyles::ghost(false)));
    auto* scaffold = new PaneScaffold(header, content);
    scaffold->setObjectName(QStringLiteral("scaffold"));
    // A zero-margin layout on the gallery itself, so the scaffold fills the gallery edge to edge.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scaffold);
}

}  // namespace halvoro::test
