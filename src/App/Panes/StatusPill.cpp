/*
 * Paints the capsule and the dot itself and lets a KitText child show the word. The child is
 * placed by layout margins that leave room for the dot. sizeHint repeats the same margin
 * arithmetic with the same font, so the capsule fits its text.
 */
#include "App/Panes/StatusPill.h"

#include <QHBoxLayout>
#include <QPainter>

#include "Support/HalvoroControls/KitText.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

QString label() {
    return StatusPill::tr("Ready");
}

QFont pillFont() {
    return KitFonts::system(14.5, QFont::DemiBold);
}

}  // namespace

StatusPill::StatusPill(QWidget* parent) : QWidget(parent) {
    setAccessibleName(label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The dot is painted; the text is a child so it can be selected like the others.
    auto* row = new QHBoxLayout(this);
    // The left margin is 13 padding, 14 for the dot (halo radius 7 twice) and a 7 gap, which is
    // 34. The right margin is 13.
    row->setContentsMargins(13 + 14 + 7, 0, 13, 0);
    row->addWidget(new KitText(label(), pillFont(), &HalvoroTheme::inkMuted), 0, Qt::AlignVCenter);
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    // With a text height of 18 this gives 18 + 14 = 32, so paintEvent's corner radius is about 16
    // and the ends are round.
    return {13 + 14 + 7 + metrics.horizontalAdvance(label()) + 13,
            std::max(14, metrics.height()) + 14};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel hairline on pixel centres, so it stays inside the
    // widget and is not blurred across two rows.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    painter.setPen(QPen(HalvoroTheme::hairline(), 1));
    painter.setBrush(HalvoroTheme::chipFill());
    painter.drawRoundedRect(pill, radius, radius);
    // x = 13 + 7 puts the dot's centre one halo radius past the padding, inside the 14 wide gap
    // that the layout margin reserves.
    const QPointF centre(13 + 7, height() / 2.0);
    QColor halo = HalvoroTheme::positive();
    halo.setAlphaF(0.18f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, 7, 7);
    painter.setBrush(HalvoroTheme::positive());
    painter.drawEllipse(centre, 4, 4);
}

}  // namespace halvoro
