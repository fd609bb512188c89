#pragma once

#include <QWidget>

namespace halvoro {

// A switch that only shows a state: a 38 × 22 capsule, violet when on and track when off,
// with a white knob at the trailing or leading end. Takes no input.
class MiniToggle final : public QWidget {
    Q_OBJECT

  public:
    explicit MiniToggle(bool on, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    QRectF knobRect() const;
    QColor fill() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool on_;
};

}  // namespace halvoro
