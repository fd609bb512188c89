/*
 * Keeps one QTextLayout of the text. layOut rebuilds it only when asked for a width other than the
 * last one, and setText forces a rebuild by resetting laidOutWidth_ to -1. heightForWidth,
 * sizeHint and paintEvent all go through layOut, so a layout pass followed by a paint at the same
 * width lays the text out only once.
 */
#include "App/Onboarding/LiveTranscriptText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <QtMath>

namespace halvoro {

LiveTranscriptText::LiveTranscriptText(const QFont& font, std::function<QColor()> color,
                                       QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
}

void LiveTranscriptText::setText(const QString& text) {
    // An unchanged text skips the relayout, the geometry update and the repaint.
    if (text == text_) {
        return;
    }
    text_ = text;
    setAccessibleName(text);
    // Drops the cached layout; updateGeometry lets the parent layout ask for the new height, since
    // new words may wrap onto another line.
    laidOutWidth_ = -1;
    updateGeometry();
    update();
}

void LiveTranscriptText::setColor(std::function<QColor()> color) {
    color_ = std::move(color);
    update();
}

void LiveTranscriptText::layOut(int width) const {
    if (width == laidOutWidth_) {
        return;
    }
    laidOutWidth_ = width;
    layout_.setFont(font());
    layout_.setText(text_);
    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        // The width is kept at least 1 for a widget that has not been sized yet.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    // An empty text still takes one line's height, so the widget does not collapse while it is
    // empty.
    height_ = std::max(qCeil(y), fontMetrics().height());
}

int LiveTranscriptText::heightForWidth(int width) const {
    layOut(width);
    return height_;
}

QSize LiveTranscriptText::sizeHint() const {
    // Before its first layout the width is unknown: measure at the widest it will be.
    const int width = this->width() > 0 ? this->width() : 268;
    return {width, heightForWidth(width)};
}

QSize LiveTranscriptText::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void LiveTranscriptText::paintEvent(QPaintEvent* event) {
    layOut(width());
    QPainter painter(this);
    painter.setPen(color_());
    layout_.draw(&painter, QPointF(0, 0), {}, event->rect());
}

}  // namespace halvoro
