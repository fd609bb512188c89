#pragma once

#include <optional>

#include "Auth/AuthError.h"
#include "Auth/AuthSession.h"

namespace halvoro {

// Where the session persists between launches. Operations are synchronous and may block
// for long (a keyring that does not answer); the token provider is the only caller and
// runs them one at a time on a worker thread, never on the main thread.
class SessionStorage {
  public:
    virtual ~SessionStorage() = default;

    // The stored session, or none when nothing is stored.
    virtual AuthResult<std::optional<AuthSession>> load() = 0;
    // Stores `session`, replacing any stored one. A failure leaves the old item as it was.
    virtual AuthResult<void> save(const AuthSession& session) = 0;
    // Removes the stored session; succeeds when there is none.
    virtual AuthResult<void> clear() = 0;
};

}  // namespace halvoro
