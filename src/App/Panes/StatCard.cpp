/*
 * Builds the card by putting a single StatTile into the card's content layout and copying the
 * tile's accessible name onto the card, so the card announces the tile's title, value and unit.
 */
#include "App/Panes/StatCard.h"

#include <QVBoxLayout>

#include "App/Panes/StatTile.h"

namespace halvoro {

StatCard::StatCard(const QString& glyph, const QString& title, const QString& value,
                   const std::optional<QString>& unit, const std::optional<QString>& caption,
                   QWidget* parent)
    : CardSurface(16, parent), tile_(new StatTile(glyph, title, value, unit, caption)) {
    contentLayout()->addWidget(tile_);
    setAccessibleName(tile_->accessibleName());
}

}  // namespace halvoro
