#include "Support/HalvoroControls/KitText.h"

#include <QPainter>

namespace halvoro {

KitText::KitText(const QString& text, const QFont& font, std::function<QColor()> color, Mode mode,
                 QWidget* parent)
    : QLabel(parent), color_(std::move(color)), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setWordWrap(mode == Mode::wrapping);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (mode == Mode::elided) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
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
        setToolTip(text.toHtmlEscaped());
    }
}

void KitText::setColor(std::function<QColor()> color) {
    color_ = std::move(color);
    update();
}

QSize KitText::minimumSizeHint() const {
    if (mode_ == Mode::elided) {
        return {0, fontMetrics().height()};
    }
    return QLabel::minimumSizeHint();
}

void KitText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_());
    const QRect area = contentsRect();
    switch (mode_) {
        case Mode::wrapping:
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
            break;
        case Mode::elided:
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
            break;
        case Mode::oneLine:
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
            break;
    }
}

}  // namespace halvoro
