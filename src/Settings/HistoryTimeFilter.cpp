/*
 * Converts the history time filter to and from its raw string through one shared table. It also
 * gives each case a localized title and a cutoff in Unix seconds, counted back from the reference
 * time.
 */
#include "Settings/HistoryTimeFilter.h"

#include <QCoreApplication>

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

// Both toRaw and parseHistoryTimeFilter read this table, so a new case needs a row here as well as
// a branch in each switch below.
constexpr std::pair<HistoryTimeFilter, const char*> kRaw[] = {
    {HistoryTimeFilter::anyTime, "anyTime"},
    {HistoryTimeFilter::today, "today"},
    {HistoryTimeFilter::last7Days, "last7Days"},
    {HistoryTimeFilter::last30Days, "last30Days"},
};

}  // namespace

QString toRaw(HistoryTimeFilter filter) {
    return RawEnum::toRaw(kRaw, filter);
}

std::optional<HistoryTimeFilter> parseHistoryTimeFilter(QStringView raw) {
    return RawEnum::parse(kRaw, raw);
}

QString title(HistoryTimeFilter filter) {
    switch (filter) {
        case HistoryTimeFilter::anyTime:
            return QCoreApplication::translate("Halvoro", "Any time");
        case HistoryTimeFilter::today:
            return QCoreApplication::translate("Halvoro", "Today");
        case HistoryTimeFilter::last7Days:
            return QCoreApplication::translate("Halvoro", "Last 7 days");
        case HistoryTimeFilter::last30Days:
            return QCoreApplication::translate("Halvoro", "Last 30 days");
    }
    // Reached only for a value outside the listed cases, which gets an empty title.
    return {};
}

std::optional<std::int64_t> cutoff(HistoryTimeFilter filter, std::int64_t now) {
    switch (filter) {
        case HistoryTimeFilter::anyTime:
            return std::nullopt;
        case HistoryTimeFilter::today:
            // 86'400 is 24 × 60 × 60 seconds; the other cutoffs are 7 and 30 times that. With now
            // = 1'000'000, today lets through times from 913'600 on.
            return now - 86'400;
        case HistoryTimeFilter::last7Days:
            return now - 604'800;
        case HistoryTimeFilter::last30Days:
            return now - 2'592'000;
    }
    return std::nullopt;
}

}  // namespace halvoro
