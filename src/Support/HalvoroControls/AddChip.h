#pragma once

#include <QAbstractButton>

namespace halvoro {

// A chip-shaped button that adds an item to a row of chips: a bold "plus" (11) and the
// title (semibold 14), 4 apart, in the theme's violet, padded 10 × 5, outlined by a dashed
// line (1 wide, 3 on 3 off) of violet at 0.4 inside a rectangle of radius 7. No fill: the
// background shows through. Emits clicked().
class AddChip final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit AddChip(const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    QString title_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
