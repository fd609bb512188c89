#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "Auth/AuthError.h"

namespace halvoro {

// The signed-in session issued by the auth service. `expiresAt` is UTC, millisecond
// precision: when the access token stops being valid.
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    QDateTime expiresAt;
    QString email;

    bool operator==(const AuthSession&) const = default;

    // Stored form: compact JSON with "accessToken", "refreshToken", "expiresAt" (seconds
    // since 2001-01-01 00:00:00 UTC, with fraction) and "email". All four keys are
    // required on reading; other keys are ignored. A malformed item is a ForeignError.
    QByteArray toStoredJSON() const;
    static AuthResult<AuthSession> fromStoredJSON(const QByteArray& data);
};

}  // namespace halvoro
