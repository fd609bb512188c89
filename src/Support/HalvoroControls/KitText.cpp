#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PlainToolTip.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace halvoro {

KitText::KitText(const QString& text, const QFont& font, std::function<QColor()> color, Mode mode,
                 QWidget* parent)
    : QLabel(parent), color_(std::move(color)), mode_(mode) {
    setTextFormat(Qt::PlainText);
    // The colour lands in WindowText; without an explicit role a text inherits its
    // parent's, and inside a button that is the desktop's ButtonText (light on a dark one).
    setForegroundRole(QPalette::WindowText);
    setFont(font);
    const bool wraps = mode == Mode::wrapping || mode == Mode::wrappingWhenFull;
    setWordWrap(wraps);
    setAlignment(Qt::AlignLeft | (wraps ? Qt::AlignTop : Qt::AlignVCenter));
    if (mode == Mode::elided) {
        // Its whole width counts when the layout shares out room; it gives up width (down to
        // none) only when the row is full.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else if (mode == Mode::oneLine) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    setText(text);
}

void KitText::setText(const QString& text) {
    QLabel::setText(text);
    if (mode_ == Mode::elided) {
        setAccessibleName(text);
        setToolTip(plainToolTip(text));
    }
}

void KitText::setColor(std::function<QColor()> color) {
    color_ = std::move(color);
    update();
}

QSize KitText::sizeHint() const {
    if (mode_ == Mode::wrappingWhenFull) {
        const QMargins margins = contentsMargins();
        return {fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1,
                fontMetrics().height() + margins.top() + margins.bottom()};
    }
    return QLabel::sizeHint();
}

int KitText::wrappedWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int room = std::max(1, width - margins.left() - margins.right());
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX),
                                                   Qt::AlignLeft | Qt::TextWordWrap, text());
    // One pixel over, as the one-line hint, so the label breaks its lines where this did.
    return std::min(width, lines.width() + margins.left() + margins.right() + 1);
}

QSize KitText::minimumSizeHint() const {
    if (mode_ == Mode::elided) {
        return {0, fontMetrics().height()};
    }
    return QLabel::minimumSizeHint();
}

void KitText::makeSelectable() {
    if (textInteractionFlags() & Qt::TextSelectableByMouse) {
        return;
    }
    selectableOnDemand_ = true;
    // What a selectable label takes: focus from a click, never from Tab.
    setFocusPolicy(Qt::ClickFocus);
}

bool KitText::insideSelectableTexts() const {
    for (const QWidget* ancestor = parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        if (ancestor->property(selectableTextsMark).toBool()) {
            return true;
        }
    }
    return false;
}

void KitText::becomeSelectable() {
    if (selectableOnDemand_) {
        selectableOnDemand_ = false;
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
}

void KitText::focusInEvent(QFocusEvent* event) {
    becomeSelectable();
    QLabel::focusInEvent(event);
}

void KitText::mousePressEvent(QMouseEvent* event) {
    becomeSelectable();
    QLabel::mousePressEvent(event);
    selectWholeIfCut();
}

void KitText::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    selectWholeIfCut();
}

void KitText::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    selectWholeIfCut();
}

bool KitText::isCut() const {
    return mode_ == Mode::elided &&
           fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void KitText::selectWholeIfCut() {
    // The label places a selection in the whole text, which is not what is painted: a cut
    // text is chosen whole, and the copy gives all of it.
    if (isCut() && (textInteractionFlags() & Qt::TextSelectableByMouse) &&
        selectedText() != text()) {
        setSelection(0, static_cast<int>(text().size()));
    }
}

int KitText::heightForWidth(int width) const {
    if (!wordWrap()) {
        return QLabel::heightForWidth(width);
    }
    if (measuredText_ != text() || measuredFlags_ != textInteractionFlags()) {
        forgetHeights();
        measuredText_ = text();
        measuredFlags_ = textInteractionFlags();
    }
    for (const HeightAtWidth& known : heights_) {
        if (known.width == width) {
            return known.height;
        }
    }
    const int height = QLabel::heightForWidth(width);
    heights_[nextHeight_] = {width, height};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return height;
}

void KitText::forgetHeights() const {
    heights_.fill({});
    nextHeight_ = 0;
}

bool KitText::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::ContentsRectChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            forgetHeights();
            break;
        case QEvent::Show:
            if (!testAttribute(Qt::WA_TransparentForMouseEvents) && insideSelectableTexts()) {
                makeSelectable();
            }
            break;
        default:
            break;
    }
    return QLabel::event(event);
}

void KitText::paintEvent(QPaintEvent* event) {
    const QColor color = color_();
    const QRect area = contentsRect();
    // An elided text that fits is shown whole, by the label, with its selection.
    if (!isCut()) {
        // The label paints itself, so selection works; its colour follows the theme. Set
        // only on a change, so the repaint it causes finds nothing to change.
        if (palette().color(QPalette::WindowText) != color ||
            palette().color(QPalette::Text) != color) {
            QPalette colours = palette();
            colours.setColor(QPalette::WindowText, color);
            colours.setColor(QPalette::Text, color);
            setPalette(colours);
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    if (hasSelectedText()) {
        // Selected means selected whole: the cut text is highlighted as the label would.
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        QRect band = fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
        band.setWidth(std::min(band.width(), area.width()));
        painter.fillRect(band, palette().color(group, QPalette::Highlight));
        painter.setPen(palette().color(group, QPalette::HighlightedText));
    } else {
        painter.setPen(color);
    }
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace halvoro
