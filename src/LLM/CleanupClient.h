#pragma once

#include <functional>
#include <memory>

#include "LLM/Cancellable.h"
#include "LLM/CleanupEvent.h"
#include "LLM/CleanupRequestBody.h"

namespace halvoro {

// Sends one cleanup request and streams the answer back.
class CleanupClient {
  public:
    using EventSink = std::function<void(const CleanupEvent& event)>;

    virtual ~CleanupClient() = default;

    // Returns at once and never fails: failures arrive as the terminal `Error` event.
    // `onEvent` runs on the main thread and gets tokens, then one `Done` or `Error`;
    // nothing follows a cancel() made on the main thread.
    virtual std::unique_ptr<Cancellable> stream(const CleanupRequestBody& body,
                                                EventSink onEvent) = 0;
};

}  // namespace halvoro
