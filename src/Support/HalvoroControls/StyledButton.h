#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "Support/HalvoroTheme/DropShadow.h"

#include "Support/HalvoroControls/ButtonStyle.h"

namespace halvoro {

// The kit's push button, drawn by a ButtonStyle: the title (shown as given, never a
// mnemonic), optionally after a system symbol in the label's colour, on the style's fill
// and border, with the style's shadow. Emits clicked(); Space and Return press it when
// focused.
class StyledButton final : public QAbstractButton {
    Q_OBJECT

  public:
    StyledButton(const QString& title, ButtonStyle style, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // Draws the symbol `name` at `glyphSize` before the title, `spacing` apart; the pair is
    // centred together.
    void setLeadingSymbol(const QString& name, qreal glyphSize, qreal spacing);
    const QString& leadingSymbol() const { return symbol_; }
    const ButtonStyle& style() const { return style_; }
    // Draws in `style` from now on: its font, width rule, fill and shadow.
    void setStyle(ButtonStyle style);
    // The opacity it draws at now: the style's pressed opacity while pressed, else 1.
    qreal opacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    void attachShadow();

    qreal labelWidth() const;

    QString title_;
    QString symbol_;
    qreal symbolSize_ = 0;
    qreal symbolSpacing_ = 0;
    ButtonStyle style_;
    QPointer<DropShadow> shadow_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
