#pragma once

#include <QColor>
#include <QWidget>

namespace halvoro {

// A system symbol, or a template image (an SVG whose shapes are tinted), in one colour.
class SymbolView : public QWidget {
    Q_OBJECT

  public:
    // `name`: a symbol of the kit's table, or a resource path (":/...") of a template image.
    SymbolView(const QString& name, QWidget* parent = nullptr);

    void setSymbolSize(qreal size);
    void setTint(const QColor& tint);
    qreal symbolSize() const { return size_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
    qreal size_ = 13;
    QColor tint_ = Qt::black;
};

}  // namespace halvoro
