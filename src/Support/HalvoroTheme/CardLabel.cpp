/*
 * Lays out the title in a row and paints the symbol itself, in the left margin that the row leaves
 * free for it.
 */
#include "Support/HalvoroTheme/CardLabel.h"

#include <QHBoxLayout>
#include <QPainter>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr int kGlyph = 15;
constexpr int kSpacing = 7;
}  // namespace

CardLabel::CardLabel(const QString& glyph, const QString& text, QWidget* parent)
    : QWidget(parent),
      glyph_(glyph),
      label_(new KitText(text, KitFonts::system(15.5, QFont::DemiBold), &HalvoroTheme::inkMuted,
                         KitText::Mode::oneLine, this)) {
    auto* row = new QHBoxLayout(this);
    // The left margin of 15 + 7 = 22 holds the symbol's width plus the gap, so the label starts
    // just after the glyph that paintEvent draws at x 0.
    row->setContentsMargins(kGlyph + kSpacing, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch();
}

void CardLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SystemSymbols::paint(painter, QRectF(0, 0, kGlyph, height()), glyph_, kGlyph,
                         HalvoroTheme::violet());
}

}  // namespace halvoro
