/*
 * Converts an AuthSession to and from its stored JSON. The expiry is written as fractional seconds
 * from the reference date and read back by rounding to whole milliseconds. Reading checks the
 * parse, the object shape, the three string keys, then that expiresAt is a finite, in-range number
 * before it builds the session. Every failure becomes a ForeignError with a common prefix.
 */
#include "Auth/AuthSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace halvoro {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since the Unix epoch.
constexpr qint64 kReferenceDateMs = 978307200000LL;
// About 270,000 years either side of the reference date, far inside qint64 milliseconds.
constexpr double kMaxOffsetMs = 8.64e15;

ForeignError decodingError(const QString& what) {
    return ForeignError{QStringLiteral("session decoding failed: ") + what};
}

}  // namespace

// Example: an expiry 90.5 s after the reference date gives a difference of 90500 ms and is stored
// as 90.5.
QByteArray AuthSession::toStoredJSON() const {
    QJsonObject object;
    object.insert("accessToken", accessToken);
    object.insert("refreshToken", refreshToken);
    object.insert("expiresAt",
                  static_cast<double>(expiresAt.toMSecsSinceEpoch() - kReferenceDateMs) / 1000.0);
    object.insert("email", email);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

AuthResult<AuthSession> AuthSession::fromStoredJSON(const QByteArray& data) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return std::unexpected(decodingError(parseError.errorString()));
    }
    if (!document.isObject()) {
        return std::unexpected(decodingError("expected an object"));
    }
    const QJsonObject object = document.object();
    // Only the type is checked, so an empty string passes. The loop stops at the first bad key,
    // and its name goes into the message.
    for (const char* key : {"accessToken", "refreshToken", "email"}) {
        if (!object.value(key).isString()) {
            return std::unexpected(
                decodingError(QStringLiteral("missing or invalid \"%1\"").arg(key)));
        }
    }
    const QJsonValue expiresAt = object.value("expiresAt");
    // isDouble holds for any JSON number, integers included.
    if (!expiresAt.isDouble() || !std::isfinite(expiresAt.toDouble())) {
        return std::unexpected(decodingError("missing or invalid \"expiresAt\""));
    }
    // Checked before the conversion: a double beyond qint64 does not convert.
    const double ms = std::round(expiresAt.toDouble() * 1000.0);
    if (std::abs(ms) > kMaxOffsetMs) {
        return std::unexpected(decodingError("\"expiresAt\" out of range"));
    }
    const QDateTime at =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms) + kReferenceDateMs, Qt::UTC);
    // A second guard after the range check: an offset inside the limit that QDateTime still cannot
    // represent is reported the same way.
    if (!at.isValid()) {
        return std::unexpected(decodingError("\"expiresAt\" out of range"));
    }
    return AuthSession{
        object.value("accessToken").toString(),
        object.value("refreshToken").toString(),
        at,
        object.value("email").toString(),
    };
}

}  // namespace halvoro
