#pragma once

#include <functional>

#include "LLM/FeedbackRequestBody.h"
#include "Support/Result.h"

namespace halvoro {

// Sends one piece of user feedback to the backend.
class FeedbackClient {
  public:
    virtual ~FeedbackClient() = default;

    // `done` runs once on the main thread: success, the token provider's own error, or a
    // ZemError to show with its user message.
    virtual void submit(const FeedbackRequestBody& body,
                        std::function<void(Result<void>)> done) = 0;
};

}  // namespace halvoro
