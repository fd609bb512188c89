#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace halvoro {

// Fifteen bars that wave with the microphone's level. Repaints on a frame timer only while
// shown, each frame reading the latest level rather than repainting per level.
class MicLevelBars final : public QWidget {
  public:
    static constexpr int kBars = 15;
    static constexpr int kFrameMs = 16;

    // `level` gives the latest level; `seconds` the time in seconds since 2001-01-01.
    MicLevelBars(std::function<float()> level, std::function<double()> seconds,
                 QWidget* parent = nullptr);

    // The wall clock in seconds since 2001-01-01.
    static double referenceSeconds();

    bool isAnimating() const { return frames_.isActive(); }
    QSize sizeHint() const override { return {0, 60}; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<float()> level_;
    std::function<double()> seconds_;
    QTimer frames_;
};

}  // namespace halvoro
