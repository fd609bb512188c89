/*
 * Converts AssistDisposition to and from its raw name; both directions read the one table below,
 * so a new case needs only a new pair there.
 */
#include "Assist/AssistDisposition.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

constexpr std::pair<AssistDisposition, const char*> kDispositionNames[] = {
    {AssistDisposition::replace, "replace"},
    {AssistDisposition::answer, "answer"},
};

}  // namespace

QString toRaw(AssistDisposition disposition) {
    return RawEnum::toRaw(kDispositionNames, disposition);
}

std::optional<AssistDisposition> parseAssistDisposition(QStringView raw) {
    return RawEnum::parse(kDispositionNames, raw);
}

}  // namespace halvoro
