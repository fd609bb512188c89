/*
 * Fills the card with a heading and one row per binding, in the given order. Each row holds the
 * action's icon tile, its title over an elided subtitle, the hotkey on a keycap and a MiniToggle
 * showing whether the binding is enabled. Dividers go only between rows, so n bindings give n
 * toggles and n - 1 dividers. toggles_ and dividers_ record them for the accessors.
 */
#include "App/Panes/ModesShortcutsPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Panes/ActionLooks.h"
#include "App/Panes/MiniToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

ModesShortcutsPanel::ModesShortcutsPanel(const std::vector<ActionBinding>& bindings,
                                         QWidget* parent)
    : CardSurface(16, parent) {
    auto* stack = contentLayout();
    stack->setSpacing(4);
    auto* heading =
        new KitText(tr("Modes & shortcuts"), KitFonts::system(17, QFont::Bold), &HalvoroTheme::ink);
    heading->setContentsMargins(0, 0, 0, 4);
    stack->addWidget(heading);
    // With no bindings only the heading shows, toggles_ stays empty and dividers_ stays 0.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const ActionBinding& binding = bindings[i];
        if (i > 0) {
            stack->addWidget(new CardDivider);
            ++dividers_;
        }
        auto* block = new QWidget;
        auto* row = new QHBoxLayout(block);
        row->setContentsMargins(0, 9, 0, 9);
        row->setSpacing(13);
        row->addWidget(new IconTile(ActionLooks::glyph(binding.action), 38, 10, 17));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new KitText(title(binding.action), KitFonts::system(15.5, QFont::DemiBold),
                                     &HalvoroTheme::ink));
        texts->addWidget(new KitText(ActionLooks::subtitle(binding.action), KitFonts::system(14),
                                     &HalvoroTheme::inkFaint, KitText::Mode::elided));
        // Stretch 1 gives the texts the spare width, so the subtitle elides rather than squeezing
        // the keycap and toggle.
        row->addLayout(texts, 1);
        row->addWidget(new Keycap(title(binding.hotkey)));
        auto* toggle = new MiniToggle(binding.enabled);
        toggles_.append(toggle);
        row->addWidget(toggle);
        stack->addWidget(block);
    }
}

}  // namespace halvoro
