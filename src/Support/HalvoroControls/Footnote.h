#pragma once

#include <QWidget>

namespace halvoro {

class KitText;

// A quiet note: the symbol `glyph` (14, faint ink) level with the first line of the text
// (14, the fixed colour #8A7E6A in both themes), 7 apart, top-aligned; the text wraps to
// as many lines as the width needs. The symbol is decoration only.
class Footnote final : public QWidget {
    Q_OBJECT

  public:
    static QColor textColor();

    Footnote(const QString& glyph, const QString& text, QWidget* parent = nullptr);

    KitText* text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString glyph_;
    KitText* text_;
};

}  // namespace halvoro
