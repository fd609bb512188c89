#pragma once

#include <QWidget>

namespace halvoro {

// One dot per step, the current one larger and violet.
class ProgressDots final : public QWidget {
  public:
    explicit ProgressDots(QWidget* parent = nullptr);

    void setPosition(int count, int index);
    int count() const { return count_; }
    int index() const { return index_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int count_ = 0;
    int index_ = 0;
};

}  // namespace halvoro
