/*
 * Builds a fixed-size row of segment buttons, one per option and in the options' order, and keeps
 * their checked states matched to the selection the owner sets. A click on a segment only emits
 * activated with that option's value and then re-applies the stored selection, so the check that
 * Qt's radio logic gives the clicked segment lasts only if the owner answers with setSelection.
 * Arrow keys in a segment emit stepped, which the row turns into focus on a neighbour and a click
 * on it. The row paints the tray and the selected segment's plate, and each segment paints only
 * its label and focus ring on top.
 */
#include "Support/HalvoroControls/HalvoroSegmented.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/ShadowPainter.h"

namespace halvoro {

HalvoroSegmented::Metrics HalvoroSegmented::metrics(SizeClass sizeClass) {
    if (sizeClass == SizeClass::large) {
        return {.spacing = 4,
                .rowInset = 4,
                .trayRadius = 11,
                .fontSize = 15,
                .labelInsetX = 18,
                .labelInsetY = 9,
                .plateRadius = 8};
    }
    // Every size class other than large, small included, takes these numbers.
    return {.spacing = 3,
            .rowInset = 3,
            .trayRadius = 9,
            .fontSize = 14,
            .labelInsetX = 13,
            .labelInsetY = 7,
            .plateRadius = 7};
}

HalvoroSegmented::HalvoroSegmented(const KitOptions& options, SizeClass sizeClass, QWidget* parent)
    : QWidget(parent), options_(options), sizeClass_(sizeClass) {
    const Metrics m = metrics(sizeClass);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m.rowInset, m.rowInset, m.rowInset, m.rowInset);
    row->setSpacing(m.spacing);
    // The widget's size follows the layout's hint, so the row is exactly its segments plus insets
    // and spacing; for example, two small segments 80 wide give 3 + 80 + 3 + 80 + 3 = 169.
    row->setSizeConstraint(QLayout::SetFixedSize);
    for (const KitOption& option : options_) {
        auto* segment = new SegmentButton(option.label, m, this);
        row->addWidget(segment, 0, Qt::AlignVCenter);
        segments_ << segment;
        // Copied so that each lambda emits its own option's value; options_[i] and segments_[i]
        // stay paired by index, which showSelection relies on.
        const QVariant value = option.value;
        // Qt's radio logic may check the clicked segment; the owner's answer decides.
        connect(segment, &QAbstractButton::clicked, this, [this, value] {
            emit activated(value);
            // If the owner called setSelection from its slot, the selection is already shown; if
            // not, the stored selection is shown again.
            showSelection();
        });
        connect(segment, &SegmentButton::stepped, this,
                [this, segment](int by) { step(segment, by); });
    }
    showSelection();
}

void HalvoroSegmented::step(SegmentButton* from, int by) {
    // There is no wrap at the ends: from the first segment with -1 the target is -1, and from the
    // third of three with +1 it is 3, and both are ignored.
    const qsizetype target = segments_.indexOf(from) + by;
    if (target < 0 || target >= segments_.size()) {
        return;
    }
    // The Tab reason reaches focusInEvent, where FocusRing::fromKeyboard decides whether the ring
    // shows; click() then emits clicked, and so activated.
    segments_[target]->setFocus(Qt::TabFocusReason);
    segments_[target]->click();
}

void HalvoroSegmented::setSelection(const QVariant& value) {
    selection_ = value;
    showSelection();
}

void HalvoroSegmented::showSelection() {
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        SegmentButton* segment = segments_[i];
        // A selection that no option holds leaves every segment unchecked.
        const bool selected = options_[i].value == selection_;
        // Only segments whose state differs are touched, so unchanged ones emit no toggled.
        if (segment->isChecked() != selected) {
            // Exclusivity would refuse to clear the only checked segment.
            segment->setAutoExclusive(false);
            segment->setChecked(selected);
            segment->setAutoExclusive(true);
        }
    }
    // The plate is painted by the row, not by the segment, so the row must repaint when the
    // checked segment changes.
    update();
}

void HalvoroSegmented::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Metrics m = metrics(sizeClass_);
    // The plates are painted after the tray, and the child segments paint after their parent, so
    // each label lies on its plate.
    ContinuousCorners::fill(painter, rect(), m.trayRadius, HalvoroTheme::keycapFill());
    // The selected segment's plate and its shadow, which reaches beyond the segment.
    for (const SegmentButton* segment : segments_) {
        if (segment->isChecked()) {
            // A segment's geometry is in the row's coordinates, which places the plate exactly
            // under that segment.
            const QRectF plate(segment->geometry());
            QColor shadow = HalvoroTheme::ink();
            shadow.setAlphaF(0.12F);
            // The shadow is painted first so the white plate covers its inner part.
            ShadowPainter::paint(painter, plate, m.plateRadius,
                                 ShadowSpec{shadow, 1.5, QPointF(0, 1)});
            ContinuousCorners::fill(painter, plate, m.plateRadius, Qt::white);
        }
    }
}

// For example, "A&B" becomes "A&&B", which Qt shows as a literal ampersand with no shortcut.
// label_ keeps the text as given for painting and sizing.
SegmentButton::SegmentButton(const QString& label, const HalvoroSegmented::Metrics& metrics,
                             QWidget* parent)
    : QRadioButton(QString(label).replace(u'&', QStringLiteral("&&")), parent),
      label_(label),
      metrics_(metrics) {
    setFont(KitFonts::system(metrics.fontSize, QFont::DemiBold));
    setFocusPolicy(Qt::StrongFocus);
    setAutoExclusive(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// For example, a small label that advances 40.3 is 41 + 2 × 13 = 67 wide, and its height is the
// font's height plus 14.
QSize SegmentButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {
        static_cast<int>(std::ceil(metrics.horizontalAdvance(label_))) + 2 * metrics_.labelInsetX,
        metrics.height() + 2 * metrics_.labelInsetY};
}

void SegmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = rect();  // the tray paints the plate behind a selected segment
    painter.setFont(font());
    painter.setPen(isChecked() ? HalvoroTheme::ink() : HalvoroTheme::inkMuted());
    painter.drawText(plate, Qt::AlignCenter | Qt::TextSingleLine, label_);
    // The ring needs both conditions: the focus came from the keyboard, and it is still held.
    if (keyboardFocus_ && hasFocus()) {
        FocusRing::paint(painter, plate, metrics_.plateRadius);
    }
}

// Arrow keys are consumed here. Every other key, Space included, goes to QRadioButton.
void SegmentButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            emit stepped(-1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            emit stepped(1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
            return;
    }
    event->accept();
}

void SegmentButton::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QRadioButton::focusInEvent(event);
}

void SegmentButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QRadioButton::focusOutEvent(event);
}

}  // namespace halvoro
