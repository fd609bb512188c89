#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace halvoro {

// Lays its children out left to right at their size hints and starts a new line when the
// next child would not fit, like words in a paragraph: `spacing` between neighbours,
// `lineSpacing` between lines, children top-aligned in a line, never reordered, never
// shrunk. A child wider than the width stays alone on its line and overflows; it never
// raises the layout's minimum width. The height for a width is the measured height, and
// placing wraps against the rectangle actually granted.
class FlowLayout final : public QLayout {
  public:
    FlowLayout(qreal spacing, qreal lineSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The pure passes, over the children's sizes in order. No width = unbounded.
    static QSizeF measure(const std::vector<QSizeF>& children, std::optional<qreal> width,
                          qreal spacing, qreal lineSpacing);
    static std::vector<QRectF> place(const std::vector<QSizeF>& children, const QRectF& bounds,
                                     qreal spacing, qreal lineSpacing);

    qreal flowSpacing() const { return spacing_; }
    qreal lineSpacing() const { return lineSpacing_; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    std::vector<QSizeF> childSizes() const;

    QList<QLayoutItem*> items_;
    qreal spacing_;
    qreal lineSpacing_;
};

}  // namespace halvoro
