/*
 * Declares a card that wraps one statistic tile and hands the tile out, so callers can reach its
 * value, unit and caption texts.
 */
#pragma once

#include "Support/HalvoroTheme/CardSurface.h"

#include <optional>

namespace halvoro {

class StatTile;

// A StatTile on a card, padded 16.
class StatCard final : public CardSurface {
    Q_OBJECT

  public:
    StatCard(const QString& glyph, const QString& title, const QString& value,
             const std::optional<QString>& unit, const std::optional<QString>& caption,
             QWidget* parent = nullptr);

    StatTile* tile() const { return tile_; }

  private:
    StatTile* tile_;
};

}  // namespace halvoro
