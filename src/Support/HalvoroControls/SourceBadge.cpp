/*
 * Draws the badge both as a KitText widget and, through static helpers, straight into another
 * view's painter. sizeFor, fill and paint share the padding, radius and font defined here, so a
 * badge painted in a list row matches the widget. The widget uses the static paint unless text is
 * selected; then it draws only the fill and lets the label paint the text and selection.
 */
#include "Support/HalvoroControls/SourceBadge.h"

#include <QFontMetrics>
#include <QPainter>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

constexpr int kPadX = 8;
constexpr int kPadY = 3;
constexpr qreal kRadius = 6;

QFont badgeFont() {
    return KitFonts::system(14, QFont::DemiBold);
}

QColor textColor(SourceBadge::Kind kind) {
    // Any kind other than manual gets the caution colour, as in the constructor's colour choice.
    return kind == SourceBadge::Kind::manual ? HalvoroTheme::keycapText()
                                             : HalvoroTheme::cautionText();
}

}  // namespace

SourceBadge::SourceBadge(Kind kind, const QString& text, QWidget* parent)
    : KitText(text, badgeFont(),
              kind == Kind::manual ? &HalvoroTheme::keycapText : &HalvoroTheme::cautionText,
              Mode::oneLine, parent),
      kind_(kind) {
    // The padding becomes contents margins, so the label's own text painting, used while selected,
    // sits where paint() puts the text.
    setContentsMargins(kPadX, kPadY, kPadX, kPadY);
}

QSize SourceBadge::sizeFor(const QString& text) {
    const QFontMetrics metrics(badgeFont());
    // One line's size: a text 40 wide in a font 18 high gives 56 × 24.
    return {metrics.horizontalAdvance(text) + 2 * kPadX, metrics.height() + 2 * kPadY};
}

void SourceBadge::fill(QPainter& painter, const QRect& rect, Kind kind) {
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::fill(
        painter, rect, kRadius,
        kind == Kind::manual ? HalvoroTheme::chipVioletBg() : HalvoroTheme::cautionBg());
}

void SourceBadge::paint(QPainter& painter, const QRect& rect, Kind kind, const QString& text) {
    painter.save();
    fill(painter, rect, kind);
    painter.setFont(badgeFont());
    painter.setPen(textColor(kind));
    painter.drawText(rect.adjusted(kPadX, kPadY, -kPadX, -kPadY), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    painter.restore();
}

void SourceBadge::paintEvent(QPaintEvent* event) {
    if (!hasSelectedText()) {
        QPainter painter(this);
        paint(painter, rect(), kind_, text());
        return;
    }
    // A selection shows through the label's own painting.
    {
        QPainter painter(this);
        fill(painter, rect(), kind_);
    }
    KitText::paintEvent(event);
}

}  // namespace halvoro
