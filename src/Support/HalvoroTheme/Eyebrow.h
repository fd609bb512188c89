#pragma once

#include "Support/HalvoroControls/KitText.h"

namespace halvoro {

// A small caption: the (already translated) text upper-cased, semibold 14 with 0.8 of
// tracking, in the faint ink.
class Eyebrow final : public KitText {
    Q_OBJECT

  public:
    explicit Eyebrow(const QString& text, QWidget* parent = nullptr);
};

}  // namespace halvoro
