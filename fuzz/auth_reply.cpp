// Replies of the auth service through the REST client's decoding. The first byte picks the
// request and, for failures, the HTTP status. A 2xx token reply goes through the session
// decoding; a failure's error code and message (NUL between them, either may be absent)
// go through the mapping to the user's error.

#include "Auth/AuthErrorMapper.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "FuzzInput.h"

using namespace halvoro;

namespace {

const char* const kLabels[] = {"refresh",    "logout",        "signup",          "signin",
                               "resend",     "verify-signup", "verify-recovery", "recover",
                               "updateuser", "oauth"};
const int kFailureStatuses[] = {400, 401, 403, 404, 422, 429, 500, 503};

std::optional<QString> present(const QByteArray& field) {
    return field.isEmpty() ? std::nullopt : std::optional<QString>(QString::fromUtf8(field));
}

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
    const std::size_t outcome = data[0] / std::size(kLabels) % (std::size(kFailureStatuses) + 1);
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    if (outcome == 0) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        const auto session =
            QNetworkSupabaseAuthAPI::sessionFromReply(body, label, "typed@example.com", now);
        fuzz::require(!session || !session->email.isEmpty(), "a session always has an email");
        fuzz::require(!session || session->expiresAt.isValid(), "a session has an expiry");
    } else {
        const QList<QByteArray> fields = fuzz::fields(body, 2);
        const ZemError error = AuthErrorMapper::map(kFailureStatuses[outcome - 1],
                                                    present(fields[0]), present(fields[1]), label);
        fuzz::require(!error.userMessage.isEmpty(), "a failure has a message for the user");
    }
    return 0;
}
