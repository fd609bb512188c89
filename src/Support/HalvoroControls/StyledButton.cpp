/*
 * Paints a push button entirely from a ButtonStyle: fill, border, label colour, insets and corner
 * radius, each read at paint time, with optional disabled variants and an optional leading symbol.
 * A drop shadow is attached once the button has a parent and the style casts a shadow. The shadow
 * reads its colour and the button's pressed opacity through callbacks, so pressed, released,
 * enabled and style changes only ask it to repaint. Keyboard focus draws a focus ring, and plain
 * Return or Enter clicks the button.
 */
#include "Support/HalvoroControls/StyledButton.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

StyledButton::StyledButton(const QString& title, ButtonStyle style, QWidget* parent)
    : QAbstractButton(parent), title_(title), style_(std::move(style)) {
    // The ampersands are doubled so the text forms no mnemonic; title_ keeps the text as given,
    // and it is what is measured and drawn.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setFont(KitFonts::system(style_.fontSize, style_.weight));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(style_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    // The shadow dims with the button while pressed.
    connect(this, &QAbstractButton::pressed, this, [this] {
        if (shadow_ != nullptr) {
            shadow_->update();
        }
    });
    connect(this, &QAbstractButton::released, this, [this] {
        if (shadow_ != nullptr) {
            shadow_->update();
        }
    });
    attachShadow();
}

void StyledButton::attachShadow() {
    // Runs from the constructor, on parent changes and from setStyle. It returns early until there
    // is a parent, so a button built without one gets its shadow once reparented. The shadow_
    // check keeps it from attaching twice.
    if (shadow_ != nullptr || parentWidget() == nullptr || !style_.shadow()) {
        return;
    }
    shadow_ = DropShadow::attach(
        this,
        [this] {
            // A disabled button uses disabledShadow only when the style sets one, and otherwise
            // the normal shadow.
            const auto& shadow =
                !isEnabled() && style_.disabledShadow ? style_.disabledShadow : style_.shadow;
            // A style that casts no shadow at the moment paints none (not a black one).
            return shadow().value_or(ShadowSpec{QColor(Qt::transparent)});
        },
        style_.cornerRadius, [this] { return opacity(); });
}

bool StyledButton::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        attachShadow();
    } else if (event->type() == QEvent::EnabledChange && shadow_ != nullptr) {
        shadow_->update();  // the style may cast another shadow while disabled
    }
    return QAbstractButton::event(event);
}

void StyledButton::setTitle(const QString& title) {
    // The same title leaves nothing to re-measure or repaint.
    if (title == title_) {
        return;
    }
    title_ = title;
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    updateGeometry();
    update();
}

void StyledButton::setStyle(ButtonStyle style) {
    style_ = std::move(style);
    setFont(KitFonts::system(style_.fontSize, style_.weight));
    setSizePolicy(style_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    attachShadow();
    if (shadow_ != nullptr) {
        shadow_->update();
    }
    updateGeometry();
    update();
}

void StyledButton::setLeadingSymbol(const QString& name, qreal glyphSize, qreal spacing) {
    symbol_ = name;
    symbolSize_ = glyphSize;
    symbolSpacing_ = spacing;
    updateGeometry();
    update();
}

// A text 60 wide with a 14 symbol and spacing 6 gives 80.
qreal StyledButton::labelWidth() const {
    const qreal text = QFontMetricsF(font()).horizontalAdvance(title_);
    return symbol_.isEmpty() ? text : symbolSize_ + symbolSpacing_ + text;
}

qreal StyledButton::opacity() const {
    return isDown() ? style_.pressedOpacity : 1.0;
}

QSize StyledButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const QMarginsF& insets = style_.insets;
    // The height follows the taller of the text line and the symbol.
    const qreal line = std::max<qreal>(metrics.height(), symbol_.isEmpty() ? 0 : symbolSize_);
    // Rounded up so a fractional width is never clipped: a label of 80.4 with insets of 12 and 12
    // gives 105.
    return {static_cast<int>(std::ceil(labelWidth() + insets.left() + insets.right())),
            static_cast<int>(std::ceil(line + insets.top() + insets.bottom()))};
}

QSize StyledButton::minimumSizeHint() const {
    // The button never shrinks below its natural size.
    return sizeHint();
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const QRectF shape = rect();
    const bool disabled = !isEnabled();
    const QBrush fill =
        (disabled && style_.disabledFill ? style_.disabledFill : style_.fill)().brush(shape);
    ContinuousCorners::fill(painter, shape, style_.cornerRadius, fill);
    if (const std::optional<QColor> border = style_.border()) {
        ContinuousCorners::strokeInside(painter, shape, style_.cornerRadius, *border);
    }
    painter.setFont(font());
    const QColor label = (disabled && style_.disabledLabel ? style_.disabledLabel : style_.label)();
    painter.setPen(label);
    QRectF text = shape.marginsRemoved(style_.insets);
    Qt::Alignment alignment = Qt::AlignCenter;
    if (!symbol_.isEmpty()) {
        // Symbol and title are centred as one group: the group's left edge is the centre minus
        // half of labelWidth(), and the text then starts after the symbol and spacing,
        // left-aligned.
        const qreal left = text.center().x() - labelWidth() / 2;
        SystemSymbols::paint(painter, QRectF(left, text.top(), symbolSize_, text.height()), symbol_,
                             symbolSize_, label);
        text.setLeft(left + symbolSize_ + symbolSpacing_);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    painter.drawText(text, alignment | Qt::TextSingleLine, title_);
    if (keyboardFocus_ && hasFocus()) {
        // The ring is drawn at full opacity even while the pressed button is dimmed.
        painter.setOpacity(1);
        // Without a fill the white line would only cover the text it runs along.
        const bool filled = fill.style() != Qt::SolidPattern || fill.color().alpha() > 0;
        FocusRing::paint(painter, shape, style_.cornerRadius, filled);
    }
}

void StyledButton::keyPressEvent(QKeyEvent* event) {
    // Only plain Return or Enter is handled here; with a modifier the key falls through to the
    // base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // animateClick shows the button down briefly, then clicks it.
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void StyledButton::focusInEvent(QFocusEvent* event) {
    // The ring shows only when FocusRing::fromKeyboard accepts the focus event; focus-out clears
    // the flag again.
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void StyledButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace halvoro
