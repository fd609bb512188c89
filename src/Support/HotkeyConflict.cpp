/*
 * Converts each severity to and from its raw string through one shared table, so both directions
 * always agree. Parsing returns an optional, so a string that is not in the table yields no
 * severity.
 */
#include "Support/HotkeyConflict.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

constexpr std::pair<HotkeyConflict::Severity, const char*> kSeverities[] = {
    {HotkeyConflict::Severity::conflict, "conflict"},
    {HotkeyConflict::Severity::caution, "caution"},
};

}  // namespace

QString toRaw(HotkeyConflict::Severity severity) {
    return RawEnum::toRaw(kSeverities, severity);
}

std::optional<HotkeyConflict::Severity> parseHotkeyConflictSeverity(QStringView raw) {
    return RawEnum::parse(kSeverities, raw);
}

}  // namespace halvoro
