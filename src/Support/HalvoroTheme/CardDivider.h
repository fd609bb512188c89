#pragma once

#include <QWidget>

namespace halvoro {

// The divider inside cards: a horizontal line 1 high across the card in the hairline colour.
class CardDivider final : public QWidget {
  public:
    explicit CardDivider(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {1, 1}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoro
