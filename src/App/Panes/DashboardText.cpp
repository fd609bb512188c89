/*
 * Stateless formatting helpers for the dashboard's figures.
 */
#include "App/Panes/DashboardText.h"

#include <algorithm>
#include <cmath>

namespace halvoro::DashboardText {

QString duration(std::int64_t milliseconds) {
    const std::int64_t ms = std::max<std::int64_t>(0, milliseconds);
    const std::int64_t seconds = ms / 1000;
    auto twoDigits = [](std::int64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    // From an hour up, seconds are dropped rather than rounded: 3,900,000 ms shows as "1h 05m".
    if (ms >= 3'600'000) {
        return QString::number(ms / 3'600'000) + QStringLiteral("h ") +
               twoDigits((ms / 60'000) % 60) + QStringLiteral("m");
    }
    // For example, 90,500 ms is 90 s, which shows as "1m 30s". Under a minute only whole seconds
    // show, so 59,999 ms is "59s".
    if (seconds >= 60) {
        return QString::number(seconds / 60) + QStringLiteral("m ") + twoDigits(seconds % 60) +
               QStringLiteral("s");
    }
    return QString::number(seconds) + QStringLiteral("s");
}

QString percent(double fraction) {
    // The value is not clamped, so 1.5 gives "150%". NaN or infinity gives "0%".
    const double value = std::isfinite(fraction) ? std::round(fraction * 100) : 0;
    return QString::number(static_cast<std::int64_t>(value)) + QStringLiteral("%");
}

std::vector<std::pair<QString, double>> usageShares(const std::vector<UsageCount>& items) {
    std::int64_t total = 0;
    for (const UsageCount& item : items) {
        total += item.count;
    }
    // The total covers every item, even those past the fourth, so the four shares can sum to less
    // than 1. Counts 6, 3 and 1 give 0.6, 0.3 and 0.1.
    const double divisor = total < 1 ? 1.0 : static_cast<double>(total);
    std::vector<std::pair<QString, double>> shares;
    for (std::size_t i = 0; i < items.size() && i < 4; ++i) {
        shares.emplace_back(items[i].key, static_cast<double>(items[i].count) / divisor);
    }
    return shares;
}

double barFill(double width, double fraction, double minimum) {
    const double clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // A bar 150 wide at a fraction of 0.02 would fill 3, which is raised to the minimum of 6.
    return std::max(width * clamped, minimum);
}

}  // namespace halvoro::DashboardText
