#include "App/Panes/StatusPill.h"

#include <QPainter>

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
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    return {13 + 14 + 7 + metrics.horizontalAdvance(label()) + 13,
            std::max(14, metrics.height()) + 14};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;
    painter.setPen(QPen(HalvoroTheme::hairline(), 1));
    painter.setBrush(HalvoroTheme::chipFill());
    painter.drawRoundedRect(pill, radius, radius);
    const QPointF centre(13 + 7, height() / 2.0);
    QColor halo = HalvoroTheme::positive();
    halo.setAlphaF(0.18f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, 7, 7);
    painter.setBrush(HalvoroTheme::positive());
    painter.drawEllipse(centre, 4, 4);
    painter.setFont(pillFont());
    painter.setPen(HalvoroTheme::inkMuted());
    painter.drawText(QRectF(13 + 14 + 7, 0, width() - 34, height()), Qt::AlignVCenter, label());
}

}  // namespace halvoro
