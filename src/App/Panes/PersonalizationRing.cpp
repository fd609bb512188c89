#include "App/Panes/PersonalizationRing.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "Support/HalvoroControls/KitText.h"

#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PersonalizationRing::PersonalizationRing(std::int64_t total, QWidget* parent)
    : QWidget(parent), total_(total) {
    setFixedSize(96, 96);
    // A text over the ring rather than painted, so it can be selected like the others.
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KitText(QString::number(total_), KitFonts::system(32, QFont::ExtraBold),
                                  &HalvoroTheme::ink),
                      0, Qt::AlignCenter);
}

double PersonalizationRing::sweep() const {
    return std::clamp(static_cast<double>(total_) / 100.0, 0.0, 1.0) * 360.0;
}

void PersonalizationRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(HalvoroTheme::track(), 10));
    painter.drawEllipse(circle);
    // Qt draws a round-capped empty arc as a dot, so nothing is drawn for 0.
    if (sweep() > 0) {
        painter.setPen(QPen(HalvoroTheme::violet(), 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(sweep() * 16)));
    }
}

}  // namespace halvoro
