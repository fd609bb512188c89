#pragma once

#include <QString>
#include <functional>

#include "Support/Result.h"

namespace halvoro {

// Hands out the signed-in user's bearer token (no "Bearer " prefix). Clients ask
// right before each request or connection and keep the token for that one only.
class AccessTokenProvider {
  public:
    virtual ~AccessTokenProvider() = default;

    // May be called from any thread; `done` runs on the main thread, exactly once.
    virtual void accessToken(std::function<void(Result<QString>)> done) = 0;
};

}  // namespace halvoro
