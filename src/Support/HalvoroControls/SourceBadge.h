#pragma once

#include "Support/HalvoroControls/KitText.h"

namespace halvoro {

// A small label telling where an entry came from: semibold 14, padded 8 × 3, radius 6;
// `manual` in the chip colours, `suggested` in the caution colours.
class SourceBadge final : public KitText {
    Q_OBJECT

  public:
    enum class Kind { manual, suggested };

    SourceBadge(Kind kind, const QString& text, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
};

}  // namespace halvoro
