#include "App/Panes/BarRow.h"

#include <QPainter>

#include "App/Panes/DashboardText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

constexpr int kNameWidth = 88;
constexpr int kPercentWidth = 42;
constexpr int kGap = 10;

}  // namespace

BarRow::BarRow(const QString& name, double fraction, bool bare, QWidget* parent)
    : QWidget(parent), name_(name), fraction_(fraction), bare_(bare) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (!bare_) {
        setAccessibleName(name_ + QLatin1Char(' ') + DashboardText::percent(fraction_));
    }
}

QSize BarRow::sizeHint() const {
    return {bare_ ? 100 : 300, bare_ ? 7 : 20};
}

QRectF BarRow::barRect() const {
    const qreal height = bare_ ? 7 : 9;
    const qreal left = bare_ ? 0 : kNameWidth + kGap;
    const qreal right = bare_ ? width() : width() - kPercentWidth - kGap;
    return QRectF(left, (this->height() - height) / 2, std::max<qreal>(0, right - left), height);
}

QRectF BarRow::fillRect() const {
    const QRectF bar = barRect();
    return QRectF(
        bar.topLeft(),
        QSizeF(DashboardText::barFill(bar.width(), fraction_, bare_ ? 4 : 6), bar.height()));
}

void BarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    const qreal radius = bar.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(HalvoroTheme::track());
    painter.drawRoundedRect(bar, radius, radius);
    const QRectF fill = fillRect();
    painter.setBrush(HalvoroTheme::violetBar().forRect(fill));
    painter.drawRoundedRect(fill, radius, radius);
    if (bare_) {
        return;
    }
    const QFont nameFont = KitFonts::system(14.5, QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setPen(HalvoroTheme::ink());
    painter.drawText(QRectF(0, 0, kNameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(name_, Qt::ElideRight, kNameWidth));
    painter.setFont(KitFonts::system(14));
    painter.setPen(HalvoroTheme::inkMuted());
    painter.drawText(QRectF(width() - kPercentWidth, 0, kPercentWidth, height()),
                     Qt::AlignRight | Qt::AlignVCenter, DashboardText::percent(fraction_));
}

}  // namespace halvoro
