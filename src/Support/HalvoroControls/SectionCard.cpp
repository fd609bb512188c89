/*
 * Builds a titled card on CardSurface's content layout. It stacks a heading (the title alone, or
 * an icon tile beside it), an optional subtitle, then body_, the layout that addContent fills.
 * Whether a glyph is given sets the title's font and the subtitle's indent.
 */
#include "Support/HalvoroControls/SectionCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/IconTile.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

SectionCard::SectionCard(const std::optional<QString>& glyph, const QString& title,
                         const std::optional<QString>& subtitle, QWidget* parent)
    : CardSurface(16, parent),
      title_(new KitText(
          title,
          glyph ? KitFonts::system(17.5, QFont::DemiBold) : KitFonts::system(17, QFont::Bold),
          &HalvoroTheme::ink, KitText::Mode::wrapping)),
      body_(new QVBoxLayout) {
    QVBoxLayout* stack = contentLayout();
    if (glyph) {
        tile_ = new IconTile(*glyph, 28, 8, 15);
        auto* heading = new QHBoxLayout;
        heading->setContentsMargins(0, 0, 0, 0);
        heading->setSpacing(10);
        heading->addWidget(tile_, 0, Qt::AlignVCenter);
        heading->addWidget(title_, 1, Qt::AlignVCenter);
        stack->addLayout(heading);
    } else {
        stack->addWidget(title_);
    }
    if (subtitle) {
        subtitle_ = new KitText(*subtitle, KitFonts::system(14), &HalvoroTheme::inkFaint,
                                KitText::Mode::wrapping);
        // The indent is 38 = tile 28 + heading spacing 10, so the subtitle lines up under the
        // title text, not under the tile.
        subtitle_->setContentsMargins(glyph ? 38 : 0, 2, 0, 0);
        stack->addWidget(subtitle_);
    }
    // The body's top margin sets the gap above it: 10 after a subtitle, 12 after the heading
    // alone. With spacing 0, gaps between added widgets are left to the widgets.
    body_->setContentsMargins(0, subtitle ? 10 : 12, 0, 0);
    body_->setSpacing(0);
    stack->addLayout(body_);
}

void SectionCard::addContent(QWidget* widget) {
    body_->addWidget(widget);
}

}  // namespace halvoro
