#pragma once

#include <QAbstractButton>
#include <QColor>

namespace halvoro {

// The floating panels' buttons. They never take the focus (the panels must leave it with
// the application in front); a press only lowers the opacity.
//  - plain: the label in its colour, no background;
//  - prominent: a white label on a rounded fill of the tint;
//  - icon: a system symbol in its colour.
class PanelButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Style { plain, prominent, icon };

    PanelButton(Style style, const QString& text, QWidget* parent = nullptr);

    // The label or symbol colour (plain, icon) or the fill (prominent), used as given.
    void setTint(const QColor& tint);
    QColor tint() const { return tint_; }
    // Icon style: the symbol's name and size.
    void setSymbol(const QString& name, qreal size);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Style style_;
    QColor tint_ = Qt::black;
    QString symbol_;
    qreal symbolSize_ = 12;
};

}  // namespace halvoro
