/*
 * Stacks the card label, a baseline-aligned line of value and optional unit, and a wrapping
 * caption, with fixed spacing and no margins so the enclosing card supplies the padding. The unit
 * widget is created only when a unit is given, so unit() stays null otherwise.
 */
#include "App/Panes/StatTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/CardLabel.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

StatTile::StatTile(const QString& glyph, const QString& title, const QString& value,
                   const std::optional<QString>& unit, const std::optional<QString>& caption,
                   QWidget* parent)
    : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new CardLabel(glyph, title));
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    value_ = new KitText(value, KitFonts::tracked(KitFonts::system(36, QFont::ExtraBold), -0.6),
                         &HalvoroTheme::ink);
    // Baseline alignment keeps the 36-point value and the 17-point unit on one text baseline
    // rather than centring them against each other.
    line->addWidget(value_, 0, Qt::AlignBaseline);
    if (unit) {
        unit_ = new KitText(*unit, KitFonts::system(17, QFont::Bold), &HalvoroTheme::inkMuted);
        line->addWidget(unit_, 0, Qt::AlignBaseline);
    }
    // The stretch takes the spare width, keeping value and unit packed at the left.
    line->addStretch(1);
    stack->addLayout(line);
    caption_ = new KitText(caption.value_or(QStringLiteral(" ")), KitFonts::system(14),
                           &HalvoroTheme::inkFaint, KitText::Mode::wrappingWhenFull);
    stack->addWidget(caption_);
    // Extra height goes below the caption, so taller neighbours do not spread the label and value
    // apart.
    stack->addStretch(1);
    // The caption is left out. For example, title "Words", value "1204" and unit "wpm" give "Words
    // 1204 wpm"; without a unit it is "Words 1204".
    setAccessibleName(title + QLatin1Char(' ') + value +
                      (unit ? QLatin1Char(' ') + *unit : QString()));
}

}  // namespace halvoro
