/*
 * Converts injection strategy kinds to and from the raw strings that the dictation log stores.
 */
#include "Injector/InjectionStrategyKind.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {
// Both directions read this one table, so a string renamed here no longer matches entries already
// stored.
constexpr std::pair<InjectionStrategyKind, const char*> kTable[] = {
    {InjectionStrategyKind::keystroke, "keystroke"},
    {InjectionStrategyKind::clipboardPaste, "clipboardPaste"},
    {InjectionStrategyKind::accessibilitySetValue, "accessibilitySetValue"},
    {InjectionStrategyKind::fail, "fail"},
};
}  // namespace

QString toRaw(InjectionStrategyKind kind) {
    return RawEnum::toRaw(kTable, kind);
}

std::optional<InjectionStrategyKind> parseInjectionStrategyKind(QStringView raw) {
    return RawEnum::parse(kTable, raw);
}

}  // namespace halvoro
