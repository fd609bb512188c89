#pragma once

#include <QWidget>

namespace halvoro {

// An initials badge: the initials as given ("?" when empty) in bold white at 0.42 × size,
// centred on a disc of diameter `size` filled with the theme's avatar gradient. Nothing
// clips the text to the disc.
class Avatar final : public QWidget {
    Q_OBJECT

  public:
    Avatar(const QString& initials, qreal size, QWidget* parent = nullptr);

    // What it shows.
    QString shownText() const;
    qreal fontSize() const { return size_ * 0.42; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString initials_;
    qreal size_;
};

}  // namespace halvoro
