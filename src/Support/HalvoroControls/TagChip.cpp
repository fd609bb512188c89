/*
 * Builds a chip from a one-line label and, when removable, a small remove button, laid out in a
 * fixed-size row. The chip paints its own rounded background. The button's focus changes repaint
 * the chip, which draws the focus ring around the whole chip while the button has keyboard focus.
 * The button's clicks are forwarded as the chip's removeRequested signal.
 */
#include "Support/HalvoroControls/TagChip.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/PlainToolTip.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr qreal kRadius = 7;
constexpr qreal kXmark = 10.5;
}  // namespace

TagChip::TagChip(const QString& text, bool removable, QWidget* parent)
    : QWidget(parent),
      label_(new KitText(text, KitFonts::system(14, QFont::DemiBold), &HalvoroTheme::keycapText,
                         KitText::Mode::oneLine, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    // SetFixedSize makes the chip exactly as large as its label, margins and button, so it never
    // stretches inside a parent layout.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    if (removable) {
        remove_ = new ChipRemoveButton(text, this);
        row->addWidget(remove_, 0, Qt::AlignVCenter);
        connect(remove_, &QAbstractButton::clicked, this, &TagChip::removeRequested);
    }
}

void TagChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::fill(painter, rect(), kRadius, HalvoroTheme::chipVioletBg());
    // remove_ stays null when the chip is not removable, so it is checked before it is used.
    if (remove_ != nullptr && remove_->showsFocusRing()) {
        FocusRing::paint(painter, rect(), kRadius);
    }
}

ChipRemoveButton::ChipRemoveButton(const QString& chipText, QWidget* parent)
    : QAbstractButton(parent) {
    setAccessibleName(tr("Remove %1").arg(chipText));
    setToolTip(plainToolTip(tr("Remove %1").arg(chipText)));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize ChipRemoveButton::sizeHint() const {
    const int side = static_cast<int>(std::ceil(kXmark));
    return {side, side};
}

void ChipRemoveButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor tint = HalvoroTheme::keycapText();
    // The xmark uses the label colour at 70% opacity, so it reads lighter than the text.
    tint.setAlphaF(0.7F);
    SystemSymbols::paint(painter, rect(), u"xmark", kXmark, tint);
}

void ChipRemoveButton::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
    // The ring is part of the chip's paint, not the button's, so the chip must repaint whenever
    // this button gains or loses focus.
    if (parentWidget() != nullptr) {
        parentWidget()->update();
    }
}

void ChipRemoveButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    if (parentWidget() != nullptr) {
        parentWidget()->update();
    }
}

}  // namespace halvoro
