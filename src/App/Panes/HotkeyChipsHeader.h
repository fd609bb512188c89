#pragma once

#include <QWidget>
#include <vector>

#include "Support/ActionBinding.h"

namespace halvoro {

// One chip per binding (the action's title and its key on a keycap) in a single row that
// neither wraps nor scrolls: past the width it is given it clips, so many bindings never
// widen the window.
class HotkeyChipsHeader final : public QWidget {
    Q_OBJECT

  public:
    explicit HotkeyChipsHeader(const std::vector<ActionBinding>& bindings,
                               QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

}  // namespace halvoro
