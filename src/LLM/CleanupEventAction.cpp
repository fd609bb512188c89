/*
 * Maps each cleanup stream event to what its consumer does: append a token, inject the finished
 * text, surface an error, or hide an empty result. Finished text goes through CleanupOutcome, and
 * a cut answer becomes the too-long error.
 */
#include "LLM/CleanupEventAction.h"

#include "LLM/CappedAnswer.h"
#include "LLM/CleanupOutcome.h"

namespace halvoro {

CleanupEventAction CleanupEventAction::from(const CleanupEvent& event) {
    if (const auto* token = std::get_if<CleanupEvent::Token>(&event.value)) {
        return {AppendToken{token->text}};
    }
    if (const auto* done = std::get_if<CleanupEvent::Done>(&event.value)) {
        // Checked before the outcome, so a cut answer is never injected even when its kept start
        // has text.
        if (done->cut) {
            return {SurfaceError{CappedAnswer::tooLongToInsert("cleanup")}};
        }
        const CleanupOutcome outcome = CleanupOutcome::from(done->fullText);
        if (const auto* inject = std::get_if<CleanupOutcome::Inject>(&outcome.value)) {
            return {Inject{inject->text}};
        }
        return {HideEmpty{}};
    }
    // Neither Token nor Done, so the variant holds Error and std::get cannot throw here.
    return {SurfaceError{std::get<CleanupEvent::Error>(event.value).error}};
}

}  // namespace halvoro
