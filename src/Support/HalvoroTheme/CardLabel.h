#pragma once

#include <QWidget>

namespace halvoro {

class KitText;

// A symbol and a title on one line, centred vertically, 7 apart: the symbol at 15 in the
// theme's violet, the title semibold 15.5 in the muted ink.
class CardLabel final : public QWidget {
  public:
    CardLabel(const QString& glyph, const QString& text, QWidget* parent = nullptr);

    KitText* label() const { return label_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString glyph_;
    KitText* label_;
};

}  // namespace halvoro
