/*
 * Lays out and paints one share row. In the named form, an elided label and a right-aligned
 * percentage are child widgets, and the bar between them is painted. nameWidth widens the label as
 * far as the row allows, and resizeEvent reapplies it whenever the row resizes. barRect and
 * fillRect both derive from it, so painting and callers agree. The bare form has no children and
 * lets its bar span the full width.
 */
#include "App/Panes/BarRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "App/Panes/DashboardText.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

constexpr int kNameWidth = 88;
constexpr int kPercentWidth = 42;
constexpr int kGap = 10;
constexpr int kLeastBar = 48;

}  // namespace

BarRow::BarRow(const QString& name, double fraction, bool bare, QWidget* parent)
    : QWidget(parent), name_(name), fraction_(fraction), bare_(bare) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bare bar gets no texts and no accessible name. label_ stays null, so nameWidth falls
    // back to 88.
    if (bare_) {
        return;
    }
    setAccessibleName(name_ + QLatin1Char(' ') + DashboardText::percent(fraction_));
    // The texts are children, so they can be selected; the bar between them is painted.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* label = new KitText(name_, KitFonts::system(14.5, QFont::DemiBold), &HalvoroTheme::ink,
                              KitText::Mode::elided);
    label->setFixedWidth(kNameWidth);
    label_ = label;
    row->addWidget(label, 0, Qt::AlignVCenter);
    // The stretch pins the percentage to the right edge. The space left between the two texts is
    // where paintEvent draws the bar.
    row->addStretch(1);
    auto* percent = new KitText(DashboardText::percent(fraction_), KitFonts::system(14),
                                &HalvoroTheme::inkMuted);
    percent->setFixedWidth(kPercentWidth);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(percent, 0, Qt::AlignVCenter);
}

int BarRow::nameWidth() const {
    if (label_ == nullptr) {
        return kNameWidth;
    }
    // The name takes what it needs beyond the least width, as long as the bar keeps a
    // readable length: it is cut short only when the row is full.
    const int wanted = label_->fontMetrics().horizontalAdvance(name_) + 1;
    // Room for the name is what remains after the percentage, both gaps and the least bar. At
    // width 300 that is 300 − 42 − 20 − 48 = 190, so a name wanting 120 gets 120, while one
    // wanting 250 gets 190 and is elided.
    const int room = width() - kPercentWidth - 2 * kGap - kLeastBar;
    // The upper bound never falls below 88, which keeps std::clamp's range valid on narrow rows.
    // At width 150 the room is 40, and the name gets exactly 88.
    return std::clamp(wanted, kNameWidth, std::max(kNameWidth, room));
}

void BarRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (label_ != nullptr) {
        label_->setFixedWidth(nameWidth());
    }
}

QSize BarRow::sizeHint() const {
    return {bare_ ? 100 : 300, bare_ ? 7 : 20};
}

QRectF BarRow::barRect() const {
    const qreal height = bare_ ? 7 : 9;
    // A named bar starts one gap past the label and ends one gap before the percentage. At width
    // 300 with an 88-wide label, it spans 98 to 248.
    const qreal left = bare_ ? 0 : nameWidth() + kGap;
    const qreal right = bare_ ? width() : width() - kPercentWidth - kGap;
    // The bar is centred vertically. A row too narrow to hold it gets a zero-width bar rather than
    // a negative one.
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
}

}  // namespace halvoro
