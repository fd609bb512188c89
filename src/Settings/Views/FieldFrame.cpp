/*
 * Wraps one child widget in a rounded white field: the layout insets the child by the given
 * padding, paintEvent draws the white fill and then a strong hairline inside the same
 * continuous-corner shape, and clearBackground makes an editor's own base transparent so that
 * white shows through.
 */
#include "Settings/Views/FieldFrame.h"

#include <QPainter>
#include <QVBoxLayout>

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
}

// Both steps are needed: a transparent Base colour alone is not enough while the widget still
// fills its own background.
void FieldFrame::clearBackground(QWidget* editor) {
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(colours);
    editor->setAutoFillBackground(false);
}

void FieldFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect());
    // The fill comes first so that the hairline, stroked inside the same 9-pixel-radius shape,
    // stays on top of it.
    ContinuousCorners::fill(painter, shape, cornerRadius, Qt::white);
    ContinuousCorners::strokeInside(painter, shape, cornerRadius, HalvoroTheme::hairlineStrong());
}

}  // namespace halvoro
