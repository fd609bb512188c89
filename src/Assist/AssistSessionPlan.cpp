/*
 * Turns an Ask dictation's transcript and selection snapshot into a plan.
 */
#include "Assist/AssistSessionPlan.h"

#include "Assist/CapToUTF16Units.h"
#include "Support/Text.h"

namespace halvoro {

AssistSessionPlan AssistSessionPlan::make(const QString& transcript,
                                          const std::optional<QString>& selection) {
    if (Text::trim(transcript).isEmpty()) {
        return {EmptyCommand{}};
    }
    // For example, a 2,500-unit transcript keeps at most its first 2,000 UTF-16 units, ending on a
    // character boundary.
    QString command = capToUTF16Units(maxCommandUTF16, transcript);
    // An empty selection counts as none and gives a plain question.
    if (selection && !selection->isEmpty()) {
        return {Selection{std::move(command), *selection}};
    }
    return {Ask{std::move(command)}};
}

}  // namespace halvoro
