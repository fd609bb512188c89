#pragma once

#include <QTimer>
#include <QWidget>

#include "Support/PreferenceEnums.h"

namespace halvoro {

// The recording indicator's 13 level bars in an 84 × 30 frame. While animating it repaints
// on every display frame (60 per second) from the current level and clock; otherwise it
// keeps no timer at all.
class WaveformView : public QWidget {
    Q_OBJECT

  public:
    explicit WaveformView(QWidget* parent = nullptr);

    void setLevel(float level) { level_ = level; }
    void setStyle(AppPreferences::WaveformStyle style);
    void setAnimating(bool animating);
    bool isAnimating() const { return frames_.isActive(); }

    // Paints the bars for `t` (seconds since 2001-01-01 UTC) into `frame` (84 × 30).
    static void paintBars(QPainter& painter, const QRectF& frame, double level,
                          AppPreferences::WaveformStyle style, double t);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    float level_ = 0;
    AppPreferences::WaveformStyle style_ = AppPreferences::WaveformStyle::violet;
    QTimer frames_;
};

}  // namespace halvoro
