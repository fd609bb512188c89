#pragma once

#include "Support/HalvoroControls/KitText.h"

namespace halvoro {

// A short text as a key: shown exactly as given (no translation, no case change), bold
// monospaced 14 in the keycap text colour, padded 9 × 4 on the keycap fill in a rounded
// rectangle of radius 6 with a strong hairline inside its outline.
class Keycap final : public KitText {
    Q_OBJECT

  public:
    explicit Keycap(const QString& text, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoro
