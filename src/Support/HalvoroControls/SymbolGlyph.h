#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace halvoro {

// One system symbol at a glyph size, tinted in a theme colour read at each paint.
// Decorative: hidden from assistive technology and never focused.
class SymbolGlyph final : public QWidget {
    Q_OBJECT

  public:
    SymbolGlyph(const QString& name, qreal glyphSize, std::function<QColor()> tint,
                QWidget* parent = nullptr);
    void setSymbol(const QString& name, std::function<QColor()> tint);
    const QString& name() const { return name_; }
    QColor tint() const { return tint_(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
    qreal glyphSize_;
    std::function<QColor()> tint_;
};

}  // namespace halvoro
