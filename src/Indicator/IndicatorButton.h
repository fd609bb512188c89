#pragma once

#include <QAbstractButton>

namespace halvoro {

// The indicator's round 30 × 30 buttons: cancel (an x on a faint disc) and finish (a
// check on a white disc, or white on the theme's violet gradient when accented). They
// never take the focus; a press only dims them.
class IndicatorButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Kind { cancel, finish };

    IndicatorButton(Kind kind, QWidget* parent = nullptr);

    void setAccented(bool accented);
    bool isAccented() const { return accented_; }
    QSize sizeHint() const override { return {30, 30}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    bool accented_ = false;
};

}  // namespace halvoro
