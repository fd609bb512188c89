#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace halvoro {

// A small indeterminate progress spinner: twelve spokes turning, tinted by a colour read
// at every paint. Its timer runs only while it is visible, so a hidden spinner costs
// nothing.
class Spinner final : public QWidget {
    Q_OBJECT

  public:
    enum class Size { small, regular };  // 16 and 20 across

    Spinner(Size size, std::function<QColor()> tint, QWidget* parent = nullptr);

    bool isSpinning() const { return timer_.isActive(); }
    QSize sizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Size size_;
    std::function<QColor()> tint_;
    QTimer timer_;
    int step_ = 0;
};

}  // namespace halvoro
