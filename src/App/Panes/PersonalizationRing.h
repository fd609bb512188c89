#pragma once

#include <QWidget>
#include <cstdint>

namespace halvoro {

// The personalization score as a ring 96 across: the track, the violet arc from the top
// clockwise for total ÷ 100, and the number in the middle. A score of 0 draws no arc.
class PersonalizationRing final : public QWidget {
    Q_OBJECT

  public:
    explicit PersonalizationRing(std::int64_t total, QWidget* parent = nullptr);

    std::int64_t total() const { return total_; }
    // The arc's span in degrees, 0 to 360.
    double sweep() const;

    QSize sizeHint() const override { return {96, 96}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int64_t total_;
};

}  // namespace halvoro
