#include "Assist/AssistDoneAction.h"

#include "LLM/CleanupOutcome.h"

namespace halvoro {

AssistDoneAction AssistDoneAction::make(AssistMode mode, AssistRoute route,
                                        const QString& fullText) {
    const bool empty = CleanupOutcome::from(fullText).isEmpty();
    if (route == AssistRoute::showAnswer) {
        return empty ? AssistDoneAction{EmptyAnswer{}} : AssistDoneAction{DisplayAnswer{}};
    }
    if (!empty) {
        return {Inject{fullText}};
    }
    return mode == AssistMode::selection ? AssistDoneAction{NothingToInsert{}}
                                         : AssistDoneAction{HideEmpty{}};
}

}  // namespace halvoro
