/*
 * Picks the consumer's action for a finished assistant text from its mode, its route and the Done
 * event.
 */
#include "Assist/AssistDoneAction.h"

#include "LLM/CappedAnswer.h"
#include "LLM/CleanupOutcome.h"

namespace halvoro {

AssistDoneAction AssistDoneAction::make(AssistMode mode, AssistRoute route,
                                        const AssistEvent::Done& done) {
    const bool empty = CleanupOutcome::from(done.fullText).isEmpty();
    if (route == AssistRoute::showAnswer) {
        return empty ? AssistDoneAction{EmptyAnswer{}} : AssistDoneAction{DisplayAnswer{}};
    }
    // The cut check comes before the emptiness check, so a cut text never reaches Inject, even
    // when what was kept is blank.
    if (done.cut) {
        return {SurfaceError{CappedAnswer::tooLongToInsert("assist")}};
    }
    if (!empty) {
        return {Inject{done.fullText}};
    }
    // An empty text to insert gives NothingToInsert for a selection command and HideEmpty for
    // translate or polish.
    return mode == AssistMode::selection ? AssistDoneAction{NothingToInsert{}}
                                         : AssistDoneAction{HideEmpty{}};
}

}  // namespace halvoro
