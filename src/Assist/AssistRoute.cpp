/*
 * Decides where an assistant run's text goes from its mode and, for a selection command, the
 * disposition the backend declared.
 */
#include "Assist/AssistRoute.h"

namespace halvoro {

AssistRoute assistRoute(AssistMode mode, std::optional<AssistDisposition> disposition) {
    switch (mode) {
        case AssistMode::translate:
        case AssistMode::polish:
            return AssistRoute::injectReplacement;
        case AssistMode::selection:
            // An absent disposition, or an answer disposition, sends the text to the panel; only
            // an explicit replace injects.
            return disposition == AssistDisposition::replace ? AssistRoute::injectReplacement
                                                             : AssistRoute::showAnswer;
        case AssistMode::ask:
            return AssistRoute::showAnswer;
    }
    // Reached only for a value outside the enumerators, which falls back to the answer panel.
    return AssistRoute::showAnswer;
}

}  // namespace halvoro
