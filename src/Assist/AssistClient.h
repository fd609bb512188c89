#pragma once

#include <functional>
#include <memory>

#include "Assist/AssistEvent.h"
#include "Assist/AssistRequestBody.h"
#include "LLM/Cancellable.h"

namespace halvoro {

// Sends one assistant request and streams the answer back.
class AssistClient {
  public:
    using EventSink = std::function<void(const AssistEvent& event)>;

    virtual ~AssistClient() = default;

    // Returns at once and never fails: failures arrive as the terminal `Error` event.
    // `onEvent` runs on the main thread; nothing follows a cancel() made there.
    virtual std::unique_ptr<Cancellable> stream(const AssistRequestBody& body,
                                                EventSink onEvent) = 0;
};

}  // namespace halvoro
