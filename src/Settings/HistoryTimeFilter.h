#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace halvoro {

// The history pane's time filter; raw values are the case names. `today` is the last
// 24 hours, not the calendar day.
enum class HistoryTimeFilter { anyTime, today, last7Days, last30Days };

inline constexpr std::array<HistoryTimeFilter, 4> kAllHistoryTimeFilters{
    HistoryTimeFilter::anyTime, HistoryTimeFilter::today, HistoryTimeFilter::last7Days,
    HistoryTimeFilter::last30Days};

QString toRaw(HistoryTimeFilter filter);
std::optional<HistoryTimeFilter> parseHistoryTimeFilter(QStringView raw);
QString title(HistoryTimeFilter filter);  // localized display text
// The earliest creation time (Unix seconds) the filter lets through; none for anyTime.
std::optional<std::int64_t> cutoff(HistoryTimeFilter filter, std::int64_t now);

}  // namespace halvoro
