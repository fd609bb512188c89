#pragma once

#include <vector>

#include "Support/ActionBinding.h"
#include "Support/HalvoroTheme/CardSurface.h"

namespace halvoro {

class MiniToggle;

// The home card listing the bindings: per binding the action's symbol, title and
// subtitle, its key and whether it is on, with a divider between blocks.
class ModesShortcutsPanel final : public CardSurface {
    Q_OBJECT

  public:
    explicit ModesShortcutsPanel(const std::vector<ActionBinding>& bindings,
                                 QWidget* parent = nullptr);

    const QList<MiniToggle*>& toggles() const { return toggles_; }
    int dividerCount() const { return dividers_; }

  private:
    QList<MiniToggle*> toggles_;
    int dividers_ = 0;
};

}  // namespace halvoro
