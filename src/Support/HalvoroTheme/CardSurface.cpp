#include "Support/HalvoroTheme/CardSurface.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/NinePatch.h"

namespace halvoro {

CardSurface::CardSurface(qreal padding, QWidget* parent)
    : QWidget(parent), padding_(padding), layout_(new QVBoxLayout(this)) {
    const int inset = static_cast<int>(std::lround(padding));
    layout_->setContentsMargins(inset, inset, inset, inset);
    layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    DropShadow::markHost(this);  // shadows of the card's content fall on the card
    attachShadow();
}

void CardSurface::attachShadow() {
    if (shadow_ != nullptr || parentWidget() == nullptr) {
        return;
    }
    shadow_ = DropShadow::attach(
        this,
        [] {
            return ShadowSpec{HalvoroTheme::cardShadow(), 5, QPointF(0, 2)};
        },
        cornerRadius);
}

bool CardSurface::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        attachShadow();
    }
    return QWidget::event(event);
}

void CardSurface::paintCard(QPainter& painter, const QRectF& rect) {
    // Cards repaint often and look alike: the rasterised shape is kept per colours, and a
    // large card is drawn from a small one with the same corners, stretched.
    const QColor fill = HalvoroTheme::card();
    const QColor hairline = HalvoroTheme::hairline();
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (rect.size() * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    // A continuous corner eases in over about 1.53 radii; the antialiased hairline adds one.
    const int border = static_cast<int>(std::ceil(2.0 * cornerRadius * ratio)) + 2;
    const QSize compact = NinePatch::compactSize(pixels, border);
    const QString key = QStringLiteral("halvoro.card:%1x%2:%3:%4:%5")
                            .arg(compact.width())
                            .arg(compact.height())
                            .arg(ratio)
                            .arg(fill.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(hairline.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap card;
    if (!QPixmapCache::find(key, &card)) {
        QImage image(compact, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter shape(&image);
        shape.setRenderHint(QPainter::Antialiasing);
        // The full card's logical size where a side is kept, so its edges fall alike.
        const QSizeF size(
            compact.width() == pixels.width() ? rect.width() : compact.width() / ratio,
            compact.height() == pixels.height() ? rect.height() : compact.height() / ratio);
        const QRectF area(QPointF(0, 0), size);
        ContinuousCorners::fill(shape, area, cornerRadius, fill);
        ContinuousCorners::strokeInside(shape, area, cornerRadius, hairline);
        shape.end();
        card = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, card);
    }
    NinePatch::draw(painter, card, border, rect.topLeft(), pixels, rect);
}

void CardSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCard(painter, rect());
}

}  // namespace halvoro
