// A stored session item, as read from the keyring, through the session decoder. What
// decodes must survive being stored again.

#include <cstdlib>

#include "Auth/AuthSession.h"
#include "FuzzInput.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray item = fuzz::bytes(data, size);
    const AuthResult<AuthSession> session = AuthSession::fromStoredJSON(item);
    // The stored seconds are a double, exact to the millisecond only up to about 2e12 s:
    // the read-back promise holds for any date a session can have (here: within 3,000 years of
    // 1970).
    if (session && std::llabs(session->expiresAt.toMSecsSinceEpoch()) < 100'000'000'000'000) {
        fuzz::require(AuthSession::fromStoredJSON(session->toStoredJSON()) == session,
                      "a decoded session reads back the same once stored");
    }
    return 0;
}
