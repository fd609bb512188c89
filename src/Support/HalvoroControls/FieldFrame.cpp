/*
 * Wraps one child in a padded white rounded frame. An event filter on the child repaints the frame
 * whenever the child gains or loses focus, and paintEvent then reads the child's hasFocus to
 * decide on the ring; the frame's own focus plays no part.
 */
#include "Support/HalvoroControls/FieldFrame.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

namespace {
constexpr qreal cornerRadius = 9;
}

FieldFrame::FieldFrame(QWidget* child, const QMargins& padding, QWidget* parent)
    : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(child_);
    // Without this filter, nothing would repaint the frame when the child's focus changes, so the
    // ring would lag until some other repaint.
    child_->installEventFilter(this);
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();  // the ring is the frame's, around the field
    }
    // The event is passed on and never consumed, so the child still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void FieldFrame::clearBackground(QWidget* editor) {
    QPalette colours = editor->palette();
    // Base turned transparent plus autofill turned off means neither the palette nor Qt's
    // background fill covers the frame's white.
    colours.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(colours);
    editor->setAutoFillBackground(false);
}

void FieldFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    // Plain white whatever the theme; only the border colour comes from it.
    ContinuousCorners::fill(painter, shape, cornerRadius, Qt::white);
    ContinuousCorners::strokeInside(painter, shape, cornerRadius, HalvoroTheme::hairlineStrong());
    // Any focus reason shows the ring here, unlike the buttons, which check
    // FocusRing::fromKeyboard.
    if (child_->hasFocus()) {
        FocusRing::paint(painter, shape, cornerRadius);
    }
}

}  // namespace halvoro
