#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

class QPainter;

namespace halvoro {

// An on/off switch: a 38 × 22 capsule in violet (on) or the off colour, with an 18-point
// white knob 2 in from the ends that sits trailing when on. A checkable button, so Space,
// clicked(bool) and the accessible role and state come from Qt.
//
// The owner shows its value with setOn(); a click flips the shown value and emits
// clicked(on), which the owner forwards to its model. Every change of the value, from a
// click or from setOn(), slides the knob and blends the colour over 0.15 s ease-in-out;
// setting the value it already has does nothing. While hidden the knob jumps.
class HalvoroToggle final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int animationMs = 150;

    explicit HalvoroToggle(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    // 0 = knob leading (off) … 1 = trailing (on); moves during the animation.
    qreal position() const { return position_; }
    const QVariantAnimation& animation() const { return animation_; }

    QSize sizeHint() const override { return {38, 22}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the switch at `position` into the 38 × 22 `rect` (shared with delegates).
    static void paint(QPainter& painter, const QRectF& rect, qreal position, bool focusRing);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    void animateTo(bool on);

    QVariantAnimation animation_;
    qreal position_ = 0;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
