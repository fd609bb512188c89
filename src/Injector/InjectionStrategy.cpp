#include "Injector/InjectionStrategy.h"

#include <QCoreApplication>

namespace halvoro {

ZemError strategyRefusal(QString debugDetail) {
    return {
        ZemError::Code::unexpected,
        QCoreApplication::translate("Injector", "Couldn't insert the text into the focused field."),
        std::move(debugDetail)};
}

ZemError partialInsertion(QString debugDetail) {
    return {
        ZemError::Code::injectionFailed,
        QCoreApplication::translate("Injector", "Couldn't insert the text into the focused field."),
        std::move(debugDetail)};
}

bool isPartialInsertion(const ZemError& refusal) {
    return refusal.code == ZemError::Code::injectionFailed;
}

}  // namespace halvoro
