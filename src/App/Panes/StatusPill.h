#pragma once

#include <QWidget>

namespace halvoro {

// The "Ready" pill of the home header: a green dot with its halo and the word, on a chip
// capsule with a hairline.
class StatusPill final : public QWidget {
    Q_OBJECT

  public:
    explicit StatusPill(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoro
