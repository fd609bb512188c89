/*
 * Shows the walkthrough's closing summary: a header, a card listing each enabled binding as its
 * English name and key, with dividers between rows, and a footnote pointing to Settings.
 * showBindings rebuilds the card's rows from scratch at construction and on each bindingsChanged.
 * entries reads the rows back out of the card's layout, so it reports exactly what is shown.
 */
#include "App/Onboarding/SummaryContent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/ModifierHotkey.h"

namespace halvoro {

namespace {

// The action's name as the summary shows it: the same English word in every language.
QString englishTitle(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return QStringLiteral("Dictate");
        case ActionKind::translate:
            return QStringLiteral("Translate");
        case ActionKind::ask:
            return QStringLiteral("Ask");
        case ActionKind::polish:
            return QStringLiteral("Polish");
    }
    // Reached only for a value outside the four listed actions, which then shows an empty name.
    return {};
}

// An entry's row: the name, then its key at the trailing edge.
class EntryRow final : public QWidget {
  public:
    EntryRow(const QString& title, const QString& key) {
        auto* layout = new QHBoxLayout(this);
        // Margins of 9 above and below pad each row. The stretch pushes the key to the trailing
        // edge.
        layout->setContentsMargins(0, 9, 0, 9);
        layout->setSpacing(8);
        title_ = StepText::make(title, 15, QFont::DemiBold, HalvoroTheme::ink);
        layout->addWidget(title_);
        layout->addStretch(1);
        key_ = new Keycap(key);
        layout->addWidget(key_);
    }

    // Left public because entries() reads them.
    KitText* title_;
    Keycap* key_;
};

}  // namespace

SummaryContent::SummaryContent(WalkthroughModel& walkthrough, QWidget* parent)
    : StepContent(parent), walkthrough_(walkthrough) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    header->addWidget(StepText::title(tr("Speak, don\u2019t type"), 24));
    header->addWidget(
        StepText::make(tr("You\u2019re all set. Press a shortcut in any app and start talking."),
                       15, QFont::Normal, HalvoroTheme::inkMuted, true));
    layout->addLayout(header);

    card_ = new CardSurface(16);
    layout->addWidget(card_);
    layout->addWidget(new Footnote(QStringLiteral("slider.horizontal.3"),
                                   tr("Change these anytime in Settings \u2192 Shortcuts.")));
    layout->addStretch(1);

    connect(&walkthrough, &WalkthroughModel::bindingsChanged, this, &SummaryContent::showBindings);
    showBindings();
}

void SummaryContent::showBindings() {
    QVBoxLayout* list = card_->contentLayout();
    // Empties the card before rebuilding it. takeAt hands back the layout item, so both the widget
    // and the item are deleted; otherwise rows for old bindings would pile up.
    while (QLayoutItem* item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Puts a divider only between rows and skips disabled bindings, so three bindings with the
    // middle one disabled give row, divider, row.
    bool first = true;
    for (const ActionBinding& binding : walkthrough_.bindings()) {
        if (!binding.enabled) {
            continue;
        }
        if (!first) {
            list->addWidget(new CardDivider);
        }
        first = false;
        list->addWidget(new EntryRow(englishTitle(binding.action), shortTitle(binding.hotkey)));
    }
}

std::vector<SummaryContent::Entry> SummaryContent::entries() const {
    std::vector<Entry> out;
    // Marks a row as preceded by a divider. Row, divider, row gives (first, false) then (second,
    // true); the first row is never marked.
    bool divider = false;
    const QVBoxLayout* list = card_->contentLayout();
    for (int i = 0; i < list->count(); ++i) {
        QWidget* widget = list->itemAt(i)->widget();
        if (dynamic_cast<CardDivider*>(widget) != nullptr) {
            divider = true;
        } else if (auto* row = dynamic_cast<EntryRow*>(widget)) {
            out.push_back({row->title_->text(), row->key_->text(), divider});
            divider = false;
        }
    }
    return out;
}

}  // namespace halvoro
