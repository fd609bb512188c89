/*
 * Draws the add chip and tracks whether its focus came from the keyboard. sizeHint adds up the
 * padding, plus glyph, spacing and text width, and paintEvent lays out the same pieces at the same
 * offsets, so the two must change together. The focus handlers set the flag that paintEvent reads
 * to decide whether to draw the ring.
 */
#include "Support/HalvoroControls/AddChip.h"

#include <QFocusEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr int kPlus = 11;
constexpr int kSpacing = 4;
constexpr qreal kRadius = 7;
}  // namespace

AddChip::AddChip(const QString& title, QWidget* parent) : QAbstractButton(parent), title_(title) {
    // The button's text doubles each '&' so that Qt does not read it as a mnemonic marker; title_
    // keeps the raw string, which is what gets measured and drawn.
    setText(QString(title).replace(u'&', QStringLiteral("&&")));
    setFont(KitFonts::system(14, QFont::DemiBold));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AddChip::sizeHint() const {
    const QFontMetrics metrics(font());
    // Example: 10 + 11 + 4 + ceil(40.2) + 10 = 76 wide for a title whose advance is 40.2; the
    // height is the font's height plus 5 above and 5 below.
    return {
        10 + kPlus + kSpacing + static_cast<int>(std::ceil(metrics.horizontalAdvance(title_))) + 10,
        metrics.height() + 10};
}

void AddChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor violet = HalvoroTheme::violet();
    QColor outline = violet;
    outline.setAlphaF(0.4F);
    ContinuousCorners::strokeInside(painter, rect(), kRadius, outline, 1.0, Qt::CustomDashLine);
    SystemSymbols::paint(painter, QRectF(10, 0, kPlus, height()), u"plus", kPlus, violet);
    painter.setFont(font());
    painter.setPen(violet);
    painter.drawText(QRectF(10 + kPlus + kSpacing, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
    if (keyboardFocus_ && hasFocus()) {
        FocusRing::paint(painter, rect(), kRadius);
    }
}

void AddChip::focusInEvent(QFocusEvent* event) {
    // Tab, Backtab or a shortcut sets the flag and a click clears it, so a mouse user never sees
    // the ring.
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void AddChip::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

}  // namespace halvoro
