/*
 * Sends each auth call as a JSON request to a path under "auth/v1/" of the base URL, with the
 * "apikey" header and, when given, a bearer token, and turns the reply into an AuthResult. The
 * public calls only fill a Request, whose label picks the error handling in send. send classifies
 * the reply: a usable 2xx passes its body on, broken or cut-short transfers become
 * networkUnreachable, rejected refresh and logout calls become sessionExpired, and other failures
 * go to AuthErrorMapper. sendForSession then decodes the body into a session through
 * sessionFromReply, while sendIgnoringBody reports success on any 2xx.
 */
#include "Auth/QNetworkSupabaseAuthAPI.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>

#include "Auth/AuthErrorMapper.h"
#include "Support/Log.h"
#include "Support/ProxyConfig.h"

namespace halvoro {

namespace {

// The labels whose failure means the stored session can no longer be used, rather than a failed
// sign-in.
bool isSessionLabel(const QString& label) {
    return label == QLatin1String("refresh") || label == QLatin1String("logout");
}

// The error for a reply we cannot use at all: a failed refresh or logout, a reply that is
// not HTTP, or an undecodable token reply.
ZemError labelError(const QString& label, const QString& detail) {
    // For label "signin" and detail "non-HTTP response" this yields signInFailed with debug detail
    // "auth signin: non-HTTP response".
    const QString debugDetail = QStringLiteral("auth %1: %2").arg(label, detail);
    if (isSessionLabel(label)) {
        return ZemError{
            ZemError::Code::sessionExpired,
            QCoreApplication::translate("SupabaseAuthAPI", "Your session expired — sign in again."),
            debugDetail};
    }
    return ZemError{
        ZemError::Code::signInFailed,
        QCoreApplication::translate("SupabaseAuthAPI", "Couldn't sign you in. Please try again."),
        debugDetail};
}

// Errors Qt reports for the connection itself, as opposed to those it derives from an
// HTTP status (content 201-299, 302, server 401-499), which the status already tells.
bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Connection-level errors such as refused connections, timeouts, SSL and proxy failures are
    // numbered below 200 in QNetworkReply. ContentNotFoundError on a 404 returns false here, so
    // the status decides that case.
    const int code = static_cast<int>(error);
    return error != QNetworkReply::NoError &&
           (code < 200 || error == QNetworkReply::ProtocolUnknownError ||
            error == QNetworkReply::ProtocolFailure);
}

ZemError unreachable(QString debugDetail) {
    return ZemError{
        ZemError::Code::networkUnreachable,
        QCoreApplication::translate("SupabaseAuthAPI", "Couldn't reach the sign-in service."),
        std::move(debugDetail)};
}

std::optional<QString> firstNonEmptyString(const QJsonObject& object,
                                           std::initializer_list<const char*> keys) {
    // Keys are tried in order, skipping non-strings and empty strings: {"msg": "", "message":
    // "Bad"} yields "Bad".
    for (const char* key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isString() && !value.toString().isEmpty()) {
            return value.toString();
        }
    }
    return std::nullopt;
}

QJsonObject jsonObject(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Invalid JSON, an array or an empty body all give an empty object, so later lookups find
    // nothing.
    return document.isObject() ? document.object() : QJsonObject();
}

// `expiresIn` is whole seconds; `email` stays unset when the reply has no string email.
struct TokenReply {
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn = 0;
    std::optional<QString> email;
};

// Reads the token reply; other keys are ignored. "user" and its "email" may be absent
// or null, but must have the right type when present.
std::optional<TokenReply> decodeTokenReply(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue access = object.value("access_token");
    const QJsonValue refresh = object.value("refresh_token");
    const QJsonValue expiresIn = object.value("expires_in");
    // All three are required with exact JSON types, so an "expires_in" of "3600" as a string is
    // rejected.
    if (!access.isString() || !refresh.isString() || !expiresIn.isDouble()) {
        return std::nullopt;
    }
    const double seconds = expiresIn.toDouble();
    // Only whole numbers within ±1e12 reach the qint64 cast: 3600 passes, while 3600.5 and 1e13
    // are rejected, and the bound keeps the cast in range.
    if (std::trunc(seconds) != seconds || std::abs(seconds) > 1e12) {
        return std::nullopt;
    }
    TokenReply reply{access.toString(), refresh.toString(), static_cast<qint64>(seconds), {}};
    const QJsonValue user = object.value("user");
    // A user object with a string email fills it; a user or email of any other type fails the
    // whole reply.
    if (user.isObject()) {
        const QJsonValue email = user.toObject().value("email");
        if (email.isString()) {
            reply.email = email.toString();
        } else if (!email.isNull() && !email.isUndefined()) {
            return std::nullopt;
        }
    } else if (!user.isNull() && !user.isUndefined()) {
        return std::nullopt;
    }
    return reply;
}

}  // namespace

QNetworkSupabaseAuthAPI::QNetworkSupabaseAuthAPI(QUrl baseURL, QString apiKey,
                                                 std::function<QDateTime()> now, QObject* parent)
    : QObject(parent),
      baseURL_(std::move(baseURL)),
      apiKey_(std::move(apiKey)),
      now_(std::move(now)),
      network_(this) {}

std::unique_ptr<QNetworkSupabaseAuthAPI> QNetworkSupabaseAuthAPI::createDefault(QObject* parent) {
    // The base URL and key come from ProxyConfig, and expiries are stamped with the current UTC
    // time.
    return std::make_unique<QNetworkSupabaseAuthAPI>(ProxyConfig::authServiceURL(),
                                                     ProxyConfig::authServiceKey(),
                                                     &QDateTime::currentDateTimeUtc, parent);
}

QUrl QNetworkSupabaseAuthAPI::endpoint(const QString& path) const {
    QUrl url = baseURL_;
    QString basePath = url.path();
    // The base path keeps exactly one separator: "" becomes "/auth/v1/token", and both "/p" and
    // "/p/" become "/p/auth/v1/token".
    if (!basePath.endsWith('/')) {
        basePath += '/';
    }
    url.setPath(basePath + QStringLiteral("auth/v1/") + path);
    return url;
}

void QNetworkSupabaseAuthAPI::send(const Request& request, Body body,
                                   std::function<void(AuthResult<QByteArray>)> done) {
    QUrl url = endpoint(request.path);
    if (!request.query.isEmpty()) {
        url.setQuery(request.query);
    }
    QNetworkRequest networkRequest(url);
    // Qt aborts the transfer when no data moves for 30 seconds; the error it reports for that is
    // below 200, so it counts as a transport failure below.
    networkRequest.setTransferTimeout(kTimeoutMs);
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    networkRequest.setRawHeader("apikey", apiKey_.toUtf8());
    if (request.accessToken) {
        networkRequest.setRawHeader("Authorization", "Bearer " + request.accessToken->toUtf8());
    }
    // QJsonObject keeps its keys sorted, and an empty object serializes as "{}".
    const QByteArray payload = QJsonDocument(request.body).toJson(QJsonDocument::Compact);

    // sendCustomRequest takes the verb from the Request, so POST and PUT go through the same path.
    QNetworkReply* reply = network_.sendCustomRequest(networkRequest, request.method, payload);
    // The label is copied because the reply handler runs after `request` may be gone.
    const QString label = request.label;
    connect(reply, &QNetworkReply::finished, this, [reply, label, body, done = std::move(done)] {
        // Scheduled first so every return path below releases the reply; it stays usable until
        // control returns to the event loop.
        reply->deleteLater();
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Status 0 stands for no HTTP status at all.
        const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
        // The server has acted once it sent a 2xx status; a body nobody reads cannot undo
        // that (a password changed, a session ended).
        if (body == Body::ignored && status >= 200 && status <= 299) {
            done(QByteArray());
            return;
        }
        // A connection that breaks after the headers leaves a status but no whole body:
        // that is no answer, like a connection that never came up.
        if (isTransportFailure(reply->error())) {
            done(std::unexpected(unreachable(
                QStringLiteral("auth %1 transport error: QNetworkReply::NetworkError %2 — %3")
                    .arg(label, QString::number(static_cast<int>(reply->error())),
                         reply->errorString()))));
            return;
        }
        if (!statusAttribute.isValid()) {
            done(std::unexpected(labelError(label, "non-HTTP response")));
            return;
        }
        const QByteArray responseBody = reply->readAll();
        // Qt may end a reply whose connection closed early without an error; a body shorter
        // than announced is no answer either. (A compressed body's length is not comparable.)
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // For example, a Content-Length of 120 with 80 bytes read gives networkUnreachable "body
        // cut short (80 of 120 bytes)".
        if (announced.isValid() && reply->rawHeader("Content-Encoding").isEmpty() &&
            responseBody.size() < announced.toLongLong()) {
            done(std::unexpected(unreachable(
                QStringLiteral("auth %1 transport error: body cut short (%2 of %3 bytes)")
                    .arg(label, QString::number(responseBody.size()),
                         QString::number(announced.toLongLong())))));
            return;
        }
        // The body is handed on as-is; decoding is left to the caller.
        if (status >= 200 && status <= 299) {
            done(responseBody);
            return;
        }
        // Error bodies that are not JSON objects leave the message and the code unset.
        const QJsonObject object = jsonObject(responseBody);
        const std::optional<QString> message =
            firstNonEmptyString(object, {"error_description", "msg", "message", "error"});
        // The log escapes the server's message; the error's debug detail below keeps it raw.
        qCCritical(Log::app()).noquote()
            << QStringLiteral("auth %1 failed: HTTP %2 %3")
                   .arg(label, QString::number(status), Log::escaped(message.value_or(QString())));
        // With no message, the detail "auth refresh: HTTP 503 " would end in a space, which
        // trimmed() removes.
        if (label == QLatin1String("refresh") && status >= 500 && status <= 599) {
            // The service failed, it did not reject the refresh token: keep the session.
            done(std::unexpected(
                unreachable(QStringLiteral("auth %1: HTTP %2 %3")
                                .arg(label, QString::number(status), message.value_or(QString()))
                                .trimmed())));
            return;
        }
        // A rejected refresh or logout with no message reads, for example, "auth logout: HTTP
        // 401".
        if (isSessionLabel(label)) {
            done(std::unexpected(
                labelError(label, message.value_or(QStringLiteral("HTTP %1").arg(status)))));
            return;
        }
        // For other labels, AuthErrorMapper picks the error from the status, the "error_code" or
        // "code" value, the message and the label.
        const std::optional<QString> code = firstNonEmptyString(object, {"error_code", "code"});
        done(std::unexpected(AuthErrorMapper::map(status, code, message, label)));
    });
}

void QNetworkSupabaseAuthAPI::sendForSession(const Request& request, const QString& typedEmail,
                                             Done<AuthSession> done) {
    send(request, Body::read,
         [this, label = request.label, typedEmail,
          done = std::move(done)](AuthResult<QByteArray> body) {
             // Transport and status errors pass through unchanged; `now_` is read when the reply
             // arrives, not when the request was sent.
             if (!body) {
                 done(std::unexpected(body.error()));
                 return;
             }
             done(sessionFromReply(*body, label, typedEmail, now_()));
         });
}

AuthResult<AuthSession> QNetworkSupabaseAuthAPI::sessionFromReply(const QByteArray& body,
                                                                  const QString& label,
                                                                  const QString& typedEmail,
                                                                  const QDateTime& now) {
    const std::optional<TokenReply> reply = decodeTokenReply(body);
    if (!reply) {
        // A reply that does not decode is no verdict on the credentials: a broken answer,
        // like a connection that drops, so a refresh keeps the session.
        return std::unexpected(
            unreachable(QStringLiteral("auth %1: could not parse session response").arg(label)));
    }
    // An empty email in the reply also falls back to `typedEmail`, which is empty for refresh and
    // code exchange.
    const QString email = reply->email && !reply->email->isEmpty() ? *reply->email : typedEmail;
    // The expiry is `now` in UTC plus expires_in: 12:00:00 with 3600 gives 13:00:00.
    return AuthSession{reply->accessToken, reply->refreshToken,
                       now.toUTC().addSecs(reply->expiresIn), email};
}

void QNetworkSupabaseAuthAPI::sendIgnoringBody(const Request& request, Done<void> done) {
    // Any body bytes are discarded; only success or the error reaches `done`.
    send(request, Body::ignored, [done = std::move(done)](AuthResult<QByteArray> body) {
        if (!body) {
            done(std::unexpected(body.error()));
            return;
        }
        done({});
    });
}

void QNetworkSupabaseAuthAPI::refresh(const QString& refreshToken, Done<AuthSession> done) {
    // The grant type goes in the query and the token in the JSON body. The "refresh" label makes a
    // rejection sessionExpired, but a 5xx or undecodable reply networkUnreachable.
    sendForSession({"POST", "token", QUrlQuery{{"grant_type", "refresh_token"}},
                    QJsonObject{{"refresh_token", refreshToken}}, std::nullopt, "refresh"},
                   QString(), std::move(done));
}

void QNetworkSupabaseAuthAPI::logout(const QString& accessToken, Done<void> done) {
    // Sends the access token as bearer with an empty body; the "logout" label turns any non-2xx
    // status into sessionExpired.
    sendIgnoringBody({"POST", "logout", {}, {}, accessToken, "logout"}, std::move(done));
}

void QNetworkSupabaseAuthAPI::signUp(const QString& email, const QString& password,
                                     Done<void> done) {
    // Returns no session; any 2xx status ends the call as a success.
    sendIgnoringBody({"POST",
                      "signup",
                      {},
                      QJsonObject{{"email", email}, {"password", password}},
                      std::nullopt,
                      "signup"},
                     std::move(done));
}

void QNetworkSupabaseAuthAPI::signIn(const QString& email, const QString& password,
                                     Done<AuthSession> done) {
    // The typed email names the session when the reply has none.
    sendForSession({"POST", "token", QUrlQuery{{"grant_type", "password"}},
                    QJsonObject{{"email", email}, {"password", password}}, std::nullopt, "signin"},
                   email, std::move(done));
}

void QNetworkSupabaseAuthAPI::resend(const QString& email, Done<void> done) {
    // The type is fixed to "signup", so this call only asks again for a sign-up code.
    sendIgnoringBody({"POST",
                      "resend",
                      {},
                      QJsonObject{{"email", email}, {"type", "signup"}},
                      std::nullopt,
                      "resend"},
                     std::move(done));
}

void QNetworkSupabaseAuthAPI::verify(const QString& email, const QString& token,
                                     EmailVerifyType type, Done<AuthSession> done) {
    // The label carries the type, such as "verify-recovery". It is not a session label, so
    // failures go to AuthErrorMapper.
    sendForSession({"POST",
                    "verify",
                    {},
                    QJsonObject{{"email", email}, {"token", token}, {"type", toRaw(type)}},
                    std::nullopt,
                    "verify-" + toRaw(type)},
                   email, std::move(done));
}

void QNetworkSupabaseAuthAPI::recover(const QString& email, Done<void> done) {
    sendIgnoringBody(
        {"POST", "recover", {}, QJsonObject{{"email", email}}, std::nullopt, "recover"},
        std::move(done));
}

void QNetworkSupabaseAuthAPI::updateUser(const QString& accessToken, const QString& newPassword,
                                         Done<void> done) {
    // PUT with the user's bearer token; a 2xx counts as done even if the body is lost.
    sendIgnoringBody(
        {"PUT", "user", {}, QJsonObject{{"password", newPassword}}, accessToken, "updateuser"},
        std::move(done));
}

QUrl QNetworkSupabaseAuthAPI::authorizeURL(const QString& redirectURL,
                                           const QString& codeChallenge) const {
    QUrl url = endpoint("authorize");
    QUrlQuery query;
    query.addQueryItem("provider", "google");
    // A '%' given to QUrlQuery would be read as the start of an escape, so it is doubled to "%25"
    // to keep each literal '%' in the value.
    query.addQueryItem("redirect_to", QString(redirectURL).replace('%', "%25"));
    query.addQueryItem("code_challenge", QString(codeChallenge).replace('%', "%25"));
    query.addQueryItem("code_challenge_method", "s256");
    url.setQuery(query);
    return url;
}

void QNetworkSupabaseAuthAPI::exchangeCode(const QString& authCode, const QString& codeVerifier,
                                           Done<AuthSession> done) {
    // The verifier must belong to the same PKCE pair as the challenge sent in authorizeURL. With
    // no typed email, the session email comes from the reply or stays empty.
    sendForSession({"POST", "token", QUrlQuery{{"grant_type", "pkce"}},
                    QJsonObject{{"auth_code", authCode}, {"code_verifier", codeVerifier}},
                    std::nullopt, "oauth"},
                   QString(), std::move(done));
}

}  // namespace halvoro
