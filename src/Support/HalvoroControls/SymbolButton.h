#pragma once

#include <QAbstractButton>
#include <QString>

namespace halvoro {

// A borderless button that is one system symbol (a trash can, a pencil) in the theme's faint
// ink, with the kit's focus ring around it after the keyboard brought the focus. Without a
// symbol it paints only the ring: a row that draws the symbol itself lays one over it for
// the click target, the name and the focus. Give it an accessible name: it has no text.
class SymbolButton final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit SymbolButton(const QString& symbol, qreal glyphSize = 13.5, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool showsFocusRing() const { return keyboardFocus_ && hasFocus(); }

    // Room around the glyph, enough for the ring to stay off it.
    static constexpr int kPadding = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString symbol_;
    qreal glyphSize_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
