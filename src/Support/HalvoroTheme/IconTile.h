#pragma once

#include <QWidget>

namespace halvoro {

// A square tile of `size` with the symbol `glyph` at `glyphSize` in the theme's violet,
// centred on the violet wash in a rounded rectangle of radius `corner`. Decoration only.
// A symbol larger than the tile is not clipped: the widget takes the symbol's extent and
// the tile's fill stays `size`, centred.
class IconTile final : public QWidget {
  public:
    IconTile(const QString& glyph, qreal size, qreal corner, qreal glyphSize,
             QWidget* parent = nullptr);

    const QString& glyph() const { return glyph_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString glyph_;
    qreal size_;
    qreal corner_;
    qreal glyphSize_;
};

}  // namespace halvoro
