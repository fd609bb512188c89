/*
 * Keeps one run's route in an optional that is set once and afterwards only read.
 */
#include "Assist/AssistRouteTracker.h"

namespace halvoro {

AssistRouteTracker::AssistRouteTracker(AssistMode mode) : mode_(mode) {
    if (mode != AssistMode::selection) {
        route_ = assistRoute(mode, std::nullopt);
    }
}

std::optional<AssistRoute> AssistRouteTracker::note(const AssistEvent& event) {
    // Once the route is fixed, later metas and tokens change nothing and report nothing.
    if (route_) {
        return std::nullopt;
    }
    if (const auto* meta = std::get_if<AssistEvent::Meta>(&event.value)) {
        route_ = assistRoute(mode_, meta->disposition);
        return route_;
    }
    // A token arriving before any meta fixes a selection run as an answer, since no disposition
    // was declared.
    if (std::holds_alternative<AssistEvent::Token>(event.value)) {
        route_ = assistRoute(mode_, std::nullopt);
        return route_;
    }
    return std::nullopt;
}

AssistDoneAction AssistRouteTracker::doneAction(const AssistEvent::Done& done) {
    // A run that saw only heartbeats is routed here, so make always receives a route.
    if (!route_) {
        route_ = assistRoute(mode_, std::nullopt);
    }
    return AssistDoneAction::make(mode_, *route_, done);
}

}  // namespace halvoro
