/*
 * Lays out one chip per action binding in a single row, followed by a stretch that keeps the chips
 * at the left. Each chip shows the action's title beside its hotkey on a keycap and paints its own
 * rounded fill and hairline. The header's horizontal Ignored policy, together with its zero
 * minimum width, lets a layout give it less width than the chips need. The chips are then clipped
 * rather than widening the window.
 */
#include "App/Panes/HotkeyChipsHeader.h"

#include <QHBoxLayout>
#include <QPainter>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

class HotkeyChip final : public QWidget {
  public:
    // The fixed size policy keeps each chip at its content's size; the accessible name joins the
    // action's title and the hotkey with a space.
    explicit HotkeyChip(const ActionBinding& binding) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(8);
        row->addWidget(new KitText(title(binding.action), KitFonts::system(15, QFont::DemiBold),
                                   &HalvoroTheme::ink));
        row->addWidget(new Keycap(title(binding.hotkey)));
        setAccessibleName(title(binding.action) + QLatin1Char(' ') + title(binding.hotkey));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

  protected:
    // Fill first, then the hairline inside the same 10 px corners, so the stroke stays within the
    // widget's rect.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ContinuousCorners::fill(painter, QRectF(rect()), 10, HalvoroTheme::chipFill());
        ContinuousCorners::strokeInside(painter, QRectF(rect()), 10, HalvoroTheme::hairline());
    }
};

}  // namespace

HotkeyChipsHeader::HotkeyChipsHeader(const std::vector<ActionBinding>& bindings, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const ActionBinding& binding : bindings) {
        row->addWidget(new HotkeyChip(binding), 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

}  // namespace halvoro
