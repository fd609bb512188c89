/*
 * Builds a footnote from a wrapping KitText placed to the right of a reserved symbol column, and
 * paints the symbol itself. The symbol is aligned with the text's first line by reading the text
 * widget's position and line height at paint time.
 */
#include "Support/HalvoroControls/Footnote.h"

#include <QHBoxLayout>
#include <QPainter>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
constexpr int kGlyph = 14;
constexpr int kSpacing = 7;
}  // namespace

QColor Footnote::textColor() {
    return QColor(138, 126, 106);
}

Footnote::Footnote(const QString& glyph, const QString& text, QWidget* parent)
    : QWidget(parent),
      glyph_(glyph),
      text_(new KitText(text, KitFonts::system(14), &Footnote::textColor, KitText::Mode::wrapping,
                        this)) {
    auto* row = new QHBoxLayout(this);
    // The left margin of 14 + 7 = 21 reserves the symbol column; the other margins are zero.
    row->setContentsMargins(kGlyph + kSpacing, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(text_, 1, Qt::AlignTop);
}

void Footnote::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The symbol's box is one line of the text's font tall and starts at the text's y, so it
    // centres on the first line however many lines the text wraps to.
    const qreal firstLine = text_->fontMetrics().height();
    SystemSymbols::paint(painter, QRectF(0, text_->y(), kGlyph, firstLine), glyph_, kGlyph,
                         HalvoroTheme::inkFaint());
}

}  // namespace halvoro
