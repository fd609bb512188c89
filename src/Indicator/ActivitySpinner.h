#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace halvoro {

// A small indeterminate progress spinner: twelve spokes fading round, a step every
// 1/12 s. It only ticks while shown.
class ActivitySpinner : public QWidget {
    Q_OBJECT

  public:
    // `diameter`: the spokes' circle, centred in the widget.
    explicit ActivitySpinner(qreal diameter, QWidget* parent = nullptr);

    void setTint(const QColor& tint);
    // Draws a hairline ring round the spinner (the indicator's processing state).
    void setRing(const QColor& ring, qreal ringDiameter);
    bool isTicking() const { return timer_.isActive(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    qreal diameter_;
    QColor tint_ = Qt::white;
    QColor ring_ = Qt::transparent;
    qreal ringDiameter_ = 0;
    int step_ = 0;
    QTimer timer_;
};

}  // namespace halvoro
