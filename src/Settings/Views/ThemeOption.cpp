/*
 * Draws one theme as a checkable card: that theme's own miniature in a rounded, clipped area at
 * the top, then a row with the title, the tag and a selection mark. All sizes come from fixed
 * constants (padding, the gap between preview and row, row height, mark size), and sizeHint adds
 * them up. The checked state is only changed from outside because nextCheckState does nothing. The
 * focus handlers record whether focus came from the keyboard, so the focus ring is drawn only in
 * that case.
 */
#include "Settings/Views/ThemeOption.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr qreal padding = 8;
constexpr qreal stackSpacing = 10;
constexpr qreal markSize = 17;
constexpr qreal rowHeight = 22;
}  // namespace

ThemeOption::ThemeOption(AppPreferences::AppTheme theme, const QString& title, const QString& tag,
                         QWidget* parent)
    : QAbstractButton(parent),
      theme_(theme),
      title_(title),
      tag_(tag),
      preview_(HalvoroTheme::palette(theme)) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title_);
    setAccessibleDescription(tag_);
}

QRectF ThemeOption::previewRect() const {
    return QRectF(padding, padding, width() - 2 * padding, previewHeight);
}

QSize ThemeOption::sizeHint() const {
    // Height is 8 + 116 + 10 + 22 + 8 = 164; the width of 220 is only a preference, since the size
    // policy expands horizontally.
    return QSize(220, static_cast<int>(padding * 2 + previewHeight + stackSpacing + rowHeight));
}

QSize ThemeOption::minimumSizeHint() const {
    // Keeps the full height and lets only the width shrink, down to 140.
    return QSize(140, sizeHint().height());
}

void ThemeOption::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void ThemeOption::focusOutEvent(QFocusEvent* event) {
    // Cleared on every focus loss so that a later mouse focus cannot show a ring left over from an
    // earlier keyboard focus.
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

void ThemeOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect());
    ContinuousCorners::fill(painter, frame, 13, HalvoroTheme::card());

    const QRectF preview = previewRect();
    painter.save();
    // Clipping to the rounded preview shape hides the miniature's square corners; the save and
    // restore drop the clip before the outline and the text are drawn.
    painter.setClipPath(ContinuousCorners::path(preview, 10));
    preview_.paint(painter, preview);
    painter.restore();
    ContinuousCorners::strokeInside(painter, preview, 10, HalvoroTheme::hairline());

    const QRectF row(padding, preview.bottom() + stackSpacing, width() - 2 * padding, rowHeight);
    // The mark slot is 1.2 × 17 = 20.4 wide at the row's right end, and text stops 4 pixels before
    // it.
    const QRectF mark(row.right() - markSize * 1.2, row.top(), markSize * 1.2, row.height());
    const QFont titleFont = KitFonts::system(14.5, QFont::DemiBold);
    const QFont tagFont = KitFonts::system(12);
    const qreal textRight = mark.left() - 4;
    painter.setFont(titleFont);
    painter.setPen(HalvoroTheme::ink());
    const qreal titleWidth =
        std::min(QFontMetricsF(titleFont).horizontalAdvance(title_), textRight - row.left());
    painter.drawText(QRectF(row.left(), row.top(), titleWidth, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, titleWidth));
    const qreal tagLeft = row.left() + titleWidth + 7;
    // The tag takes what remains after the title and a 7-pixel gap; when the title fills the row,
    // the tag is not drawn at all.
    if (tagLeft < textRight) {
        painter.setFont(tagFont);
        painter.setPen(HalvoroTheme::inkFaint());
        painter.drawText(
            QRectF(tagLeft, row.top(), textRight - tagLeft, row.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(tagFont).elidedText(tag_, Qt::ElideRight, textRight - tagLeft));
    }
    if (isSelected()) {
        SystemSymbols::paint(painter, mark, u"checkmark.circle.fill", markSize,
                             HalvoroTheme::violet());
        // The selected frame gets a 2-pixel violet border, and the unselected one a 1-pixel
        // hairline.
        ContinuousCorners::strokeInside(painter, frame, 13, HalvoroTheme::violet(), 2);
    } else {
        SystemSymbols::paint(painter, mark, u"circle", markSize, HalvoroTheme::hairlineStrong());
        ContinuousCorners::strokeInside(painter, frame, 13, HalvoroTheme::hairline(), 1);
    }
    if (keyboardFocus_ && hasFocus()) {
        // Inside the selected option's violet border, so the two never merge.
        const qreal inset = isSelected() ? 3 : 0;
        // The radius shrinks by the same inset so the ring's curve stays concentric with the
        // frame's corners.
        FocusRing::paint(painter, frame.adjusted(inset, inset, -inset, -inset), 13 - inset);
    }
}

}  // namespace halvoro
