#pragma once

#include <optional>

#include "Assist/AssistDoneAction.h"
#include "Assist/AssistEvent.h"
#include "Assist/AssistMode.h"
#include "Assist/AssistRoute.h"

namespace halvoro {

// The route of one assistant run as its consumer keeps it. Every mode but selection is
// routed at the start. A selection run is routed by its first meta (by the disposition)
// or its first token (an answer), whichever comes first. Once fixed the route never
// changes; a run still undecided at its end is routed by mode alone.
class AssistRouteTracker {
  public:
    explicit AssistRouteTracker(AssistMode mode);

    // Returns the route when this event fixed it, nothing otherwise.
    std::optional<AssistRoute> note(const AssistEvent& event);

    AssistMode mode() const { return mode_; }
    std::optional<AssistRoute> route() const { return route_; }
    // The action for the finished text, fixing an undecided route first.
    AssistDoneAction doneAction(const AssistEvent::Done& done);

  private:
    AssistMode mode_;
    std::optional<AssistRoute> route_;
};

}  // namespace halvoro
