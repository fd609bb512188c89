#pragma once

#include <QWidget>

namespace halvoro {

class KitText;

// A full-width box in the caution colours: a warning triangle and the text (14, caution
// text colour), 8 apart and centred vertically, padded 10 × 7 from the leading edge, on
// the caution background in a rectangle of radius 8 with the caution border inside.
class CautionBox final : public QWidget {
    Q_OBJECT

  public:
    explicit CautionBox(const QString& text, QWidget* parent = nullptr);

    KitText* text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitText* text_;
};

}  // namespace halvoro
