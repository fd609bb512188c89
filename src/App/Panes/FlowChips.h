#pragma once

#include <QWidget>

class QHBoxLayout;

namespace halvoro {

// A single row of chips, vertically centred and 8 apart. It never wraps; past the width
// it is given, it clips rather than widening the window.
class FlowChips final : public QWidget {
    Q_OBJECT

  public:
    explicit FlowChips(QWidget* parent = nullptr);

    void addChip(QWidget* chip);
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

  private:
    QHBoxLayout* row_;
};

}  // namespace halvoro
