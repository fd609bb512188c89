/*
 * Builds a card with a label over a column of bar rows, one for each name and share that
 * DashboardText::usageShares returns for the items. Each row is kept in rows_ for callers, and a
 * stretch below the bars holds them at the top.
 */
#include "App/Panes/UsageBarsCard.h"

#include <QVBoxLayout>

#include "App/Panes/BarRow.h"
#include "App/Panes/DashboardText.h"
#include "Support/HalvoroTheme/CardLabel.h"

namespace halvoro {

UsageBarsCard::UsageBarsCard(const QString& glyph, const QString& title,
                             const std::vector<UsageCount>& items, QWidget* parent)
    : CardSurface(16, parent) {
    setAccessibleName(title);
    auto* stack = contentLayout();
    stack->setSpacing(10);
    stack->addWidget(new CardLabel(glyph, title));
    auto* bars = new QVBoxLayout;
    bars->setSpacing(7);
    for (const auto& [name, share] : DashboardText::usageShares(items)) {
        auto* row = new BarRow(name, share, false);
        rows_.append(row);
        bars->addWidget(row);
    }
    stack->addLayout(bars);
    stack->addStretch(1);
}

}  // namespace halvoro
