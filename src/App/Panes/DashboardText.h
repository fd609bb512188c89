#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "Store/UsageCount.h"

// The figures the home dashboard formats itself: plain text, not localized.
namespace halvoro::DashboardText {

// "1h 30m" from an hour up, else "12m 34s" from a minute up, else "59s".
QString duration(std::int64_t milliseconds);
// The fraction in percent, halves rounded away from zero: "67%".
QString percent(double fraction);
// The first four entries of a usage list with their share of the whole list (a total
// below 1 counts as 1), in the given order.
std::vector<std::pair<QString, double>> usageShares(const std::vector<UsageCount>& items);
// The filled width of a bar `width` wide: the fraction clamped to 0…1 (not a number
// counts as 0), never below `minimum`.
double barFill(double width, double fraction, double minimum);

}  // namespace halvoro::DashboardText
