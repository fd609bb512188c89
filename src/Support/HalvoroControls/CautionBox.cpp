/*
 * Composes the caution box from a wrapping KitText inside a horizontal layout, and paints the
 * background, border and warning symbol itself. The layout's left margin reserves the symbol's
 * column, so the constructor and paintEvent must agree on 10, kGlyph and kSpacing.
 */
#include "Support/HalvoroControls/CautionBox.h"

#include <QHBoxLayout>
#include <QPainter>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr int kGlyph = 14;
constexpr int kSpacing = 8;
constexpr qreal kRadius = 8;
}  // namespace

CautionBox::CautionBox(const QString& text, QWidget* parent)
    : QWidget(parent),
      text_(new KitText(text, KitFonts::system(14), &HalvoroTheme::cautionText,
                        KitText::Mode::wrapping, this)) {
    auto* row = new QHBoxLayout(this);
    // The left margin is 10 + 14 + 8 = 32, which leaves room for the symbol and its gap; there are
    // 7 above and below and 10 on the right.
    row->setContentsMargins(10 + kGlyph + kSpacing, 7, 10, 7);
    row->setSpacing(0);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CautionBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill goes first so the inside stroke lies over its edge.
    ContinuousCorners::fill(painter, rect(), kRadius, HalvoroTheme::cautionBg());
    ContinuousCorners::strokeInside(painter, rect(), kRadius, HalvoroTheme::cautionBorder());
    // The symbol's box spans the whole height, so the triangle centres on the box rather than on
    // the text's first line.
    SystemSymbols::paint(painter, QRectF(10, 0, kGlyph, height()), u"exclamationmark.triangle.fill",
                         kGlyph, HalvoroTheme::cautionText());
}

}  // namespace halvoro
