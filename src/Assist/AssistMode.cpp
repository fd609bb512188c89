/*
 * Converts AssistMode to and from the raw name sent on the wire as "mode"; both directions read
 * one table, which lists all four modes.
 */
#include "Assist/AssistMode.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

constexpr std::pair<AssistMode, const char*> kAssistModeNames[] = {
    {AssistMode::translate, "translate"},
    {AssistMode::polish, "polish"},
    {AssistMode::selection, "selection"},
    {AssistMode::ask, "ask"},
};

}  // namespace

QString toRaw(AssistMode mode) {
    return RawEnum::toRaw(kAssistModeNames, mode);
}

std::optional<AssistMode> parseAssistMode(QStringView raw) {
    return RawEnum::parse(kAssistModeNames, raw);
}

}  // namespace halvoro
