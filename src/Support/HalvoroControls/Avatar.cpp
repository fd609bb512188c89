/*
 * Paints the initials badge: a fixed square widget whose disc and label both scale from one size
 * value. shownText supplies the "?" fallback to both the painting and the accessible name set in
 * the constructor.
 */
#include "Support/HalvoroControls/Avatar.h"

#include <QPainter>
#include <cmath>

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

Avatar::Avatar(const QString& initials, qreal size, QWidget* parent)
    : QWidget(parent), initials_(initials), size_(size) {
    // The widget is fixed to the rounded size: a size of 31.5 gives 32×32, while the disc is still
    // drawn at exactly 31.5.
    setFixedSize(sizeHint());
    setAccessibleName(shownText());
}

QString Avatar::shownText() const {
    return initials_.isEmpty() ? QStringLiteral("?") : initials_;
}

QSize Avatar::sizeHint() const {
    const int side = static_cast<int>(std::lround(size_));
    return {side, side};
}

void Avatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, size_, size_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(HalvoroTheme::avatarFill().forRect(disc));
    painter.drawEllipse(disc);
    painter.setFont(KitFonts::system(fontSize(), QFont::Bold));
    painter.setPen(Qt::white);
    // With TextDontClip, long initials run past the disc instead of being cut off at the text
    // rectangle.
    painter.drawText(disc, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shownText());
}

}  // namespace halvoro
