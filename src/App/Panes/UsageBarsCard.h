#pragma once

#include <vector>

#include "Store/UsageCount.h"
#include "Support/HalvoroTheme/CardSurface.h"

namespace halvoro {

class BarRow;

// A card of up to four bars, one per leading entry of a usage list, each showing its share
// of the whole list; the names are shown as given.
class UsageBarsCard final : public CardSurface {
    Q_OBJECT

  public:
    UsageBarsCard(const QString& glyph, const QString& title, const std::vector<UsageCount>& items,
                  QWidget* parent = nullptr);

    const QList<BarRow*>& rows() const { return rows_; }

  private:
    QList<BarRow*> rows_;
};

}  // namespace halvoro
