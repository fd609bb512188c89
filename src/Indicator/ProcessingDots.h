#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace halvoro {

// Pulsing dots: `dotCount` 7 × 7 circles, 5 apart, each growing from half to full size
// and back (0.45 s each way, ease in and out), the i-th starting i × 0.15 s late. They
// pulse while shown and rest at half size otherwise.
class ProcessingDots : public QWidget {
    Q_OBJECT

  public:
    explicit ProcessingDots(int dotCount, QWidget* parent = nullptr);

    int dotCount() const { return dotCount_; }
    bool animating() const { return animating_; }
    // The scale of dot `index` `elapsed` seconds after the pulsing started.
    static double dotScale(int index, double elapsed);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int dotCount_;
    bool animating_ = false;
    QElapsedTimer since_;
    QTimer frames_;
};

}  // namespace halvoro
