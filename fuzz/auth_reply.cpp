// A reply body of the auth service through the REST client's decoding: the first byte
// picks the request it answers and whether it succeeded.

#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "FuzzInput.h"

using namespace halvoro;

namespace {

const char* const kLabels[] = {"refresh",    "logout",        "signup",          "signin",
                               "resend",     "verify-signup", "verify-recovery", "recover",
                               "updateuser", "oauth"};
const int kStatuses[] = {200, 204, 400, 401, 403, 404, 422, 429, 500, 503};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString label = QString::fromLatin1(kLabels[data[0] % std::size(kLabels)]);
    const int status = kStatuses[(data[0] / std::size(kLabels)) % std::size(kStatuses)];
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    if (status < 300) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        const auto session =
            QNetworkSupabaseAuthAPI::sessionFromReply(body, label, "typed@example.com", now);
        fuzz::require(!session || !session->email.isEmpty(), "a session always has an email");
        fuzz::require(!session || session->expiresAt.isValid(), "a session has an expiry");
    } else {
        const ZemError error = QNetworkSupabaseAuthAPI::errorFromReply(status, body, label);
        fuzz::require(!error.userMessage.isEmpty(), "a failure has a message for the user");
    }
    return 0;
}
