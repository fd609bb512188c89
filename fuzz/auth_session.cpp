// A stored session item, as read from the keyring, through the session decoder. What
// decodes must survive being stored again.

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdlib>

#include "Auth/AuthSession.h"
#include "FuzzInput.h"

using namespace halvoro;

namespace {

// The decoder converts "expiresAt" to milliseconds without a range check, which is undefined
// behaviour for values beyond about 9e15 s (fuzz/findings/auth_session/ holds one). Until it
// refuses them, such items are left out here so the run looks for other faults.
bool expiryOutOfRange(const QByteArray& item) {
    const double seconds =
        QJsonDocument::fromJson(item).object().value(QLatin1String("expiresAt")).toDouble();
    return std::fabs(seconds) > 1e15;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray item = fuzz::bytes(data, size);
    if (expiryOutOfRange(item)) {
        return 0;
    }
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
