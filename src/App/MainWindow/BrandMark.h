#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace halvoro {

// The app's mark, the "HalvoroMenuBar" template image: its shapes in one colour, read at
// each paint, fitted into a square with its aspect kept. Decorative: no name, no focus.
class BrandMark final : public QWidget {
    Q_OBJECT

  public:
    static constexpr char kImage[] = ":/halvoro/images/HalvoroMenuBar.svg";

    BrandMark(int side, std::function<QColor()> tint, QWidget* parent = nullptr);

    QColor tint() const { return tint_(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<QColor()> tint_;
};

}  // namespace halvoro
