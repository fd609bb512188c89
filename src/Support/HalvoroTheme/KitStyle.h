#pragma once

#include <QProxyStyle>

namespace halvoro {

// Fusion with the kit's scroll bar: a thin rounded handle in the theme's ink on no trough,
// without arrow buttons, darker while hovered or dragged. Colours are read while painting,
// so a theme change needs only a repaint.
class KitStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    explicit KitStyle(QStyle* base);

    static constexpr int scrollBarExtent = 10;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& point,
                                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace halvoro
