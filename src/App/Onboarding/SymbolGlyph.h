#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace halvoro {

// A kit symbol at a glyph size, in a theme colour read at every paint. Decoration only.
class SymbolGlyph final : public QWidget {
  public:
    SymbolGlyph(const QString& name, qreal glyphSize, std::function<QColor()> tint,
                QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
    qreal glyphSize_;
    std::function<QColor()> tint_;
};

}  // namespace halvoro
