/*
 * Serves a small HTTP/1.1 auth API on a free localhost port from in-memory state: users with
 * passwords, confirmation flags and last codes, plus access tokens, refresh tokens and PKCE codes.
 * Incoming bytes are buffered per socket, split into requests and logged in requests_. Each
 * request is then dropped, held, cut off or answered by dispatch. Scripted replies queued per path
 * take precedence over the built-in behaviour, and one serial counter numbers every token and code
 * issued.
 */
#include "FakeAuthService.h"

#include <QTimer>

#include <QCryptographicHash>
#include <QJsonDocument>

namespace halvoro::test {

namespace {

// Used only for the status line; unknown codes get the word Status.
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

FakeAuthService::FakeAuthService(QString apiKey, QObject* parent)
    : QObject(parent), apiKey_(std::move(apiKey)) {
    connect(&server_, &QTcpServer::newConnection, this, &FakeAuthService::onConnection);
}

bool FakeAuthService::start() {
    // Port 0 lets the system pick a free port; baseURL reads back the one chosen.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeAuthService::baseURL() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void FakeAuthService::addUser(const QString& email, const QString& password, bool confirmed) {
    // Replaces any existing user with the same email, dropping its last code.
    users_[email] = User{password, confirmed, {}};
}

std::optional<QString> FakeAuthService::passwordOf(const QString& email) const {
    if (!users_.contains(email)) {
        return std::nullopt;
    }
    return users_[email].password;
}

bool FakeAuthService::isConfirmed(const QString& email) const {
    return users_.contains(email) && users_[email].confirmed;
}

QString FakeAuthService::lastCodeSentTo(const QString& email) const {
    // value returns a default User for an unknown email, so the result is then empty.
    return users_.value(email).lastCode;
}

// Creates tokens directly, without a request, using the same numbering and maps as tokenReply;
// expiresAt is only echoed into the session.
AuthSession FakeAuthService::issueSession(const QString& email, const QDateTime& expiresAt) {
    ++serial_;
    const QString access = QStringLiteral("access-%1").arg(serial_);
    const QString refresh = QStringLiteral("refresh-%1").arg(serial_);
    accessTokens_.insert(access, email);
    refreshTokens_.insert(refresh, Grant{email, false});
    return AuthSession{access, refresh, expiresAt, email};
}

QString FakeAuthService::issueAuthorizationCode(const QString& codeChallenge,
                                                const QString& email) {
    // The challenge stored here is later compared with the Base64url SHA-256 of the verifier sent
    // to the pkce grant.
    const QString code = QStringLiteral("authcode-%1").arg(++serial_);
    authCodes_.insert(code, AuthCode{codeChallenge, email});
    return code;
}

bool FakeAuthService::isAccessTokenValid(const QString& accessToken) const {
    return accessTokens_.contains(accessToken);
}

void FakeAuthService::respondNextWith(const QString& path, int status, const QByteArray& body) {
    // Replies are queued per path and used first in, first out, each once.
    scripted_[path].push_back(Response{status, body});
}

// An empty grantType counts every request to path; otherwise only requests whose grant_type query
// item matches are counted.
int FakeAuthService::countRequests(const QString& path, const QString& grantType) const {
    int count = 0;
    for (const Request& request : requests_) {
        if (request.path == path &&
            (grantType.isEmpty() || request.query.queryItemValue("grant_type") == grantType)) {
            ++count;
        }
    }
    return count;
}

void FakeAuthService::releaseHeld() {
    // held_ is emptied before replying, so each held request is answered once. dispatch runs now,
    // so the reply reflects the state and scripted responses at release time.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [socket, request] : held) {
        if (socket) {
            write(socket, dispatch(request));
        }
    }
}

void FakeAuthService::onConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Parenting to the service ties each socket's lifetime to it; on disconnect, the socket's
        // buffer is dropped and the socket is deleted later.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

// Parses as many complete requests as the buffer holds (keep-alive connections).
void FakeAuthService::onReadable(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        // Example: if CRLF CRLF starts at index 40 and Content-Length is 12, the request needs 56
        // buffered bytes. With fewer, the loop returns and the header is parsed again on the next
        // readyRead.
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        // Only the second token of the request line, the target, is used; the HTTP version is
        // ignored.
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
        }
        // A missing or unparsable Content-Length counts as zero.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        // Strips as many leading characters as "/auth/v1/" has, without checking the prefix; for
        // example, /auth/v1/token becomes token.
        request.path = target.path().remove(0, QStringLiteral("/auth/v1/").size());
        request.query = QUrlQuery(target);
        request.json = QJsonDocument::fromJson(request.body).object();
        requests_.push_back(request);
        handle(socket, request);
        // Parsing stops once handle has aborted or is closing the socket; the rest of its buffer
        // stays unread.
        if (socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
    }
}

void FakeAuthService::handle(QTcpSocket* socket, const Request& request) {
    // Dropping connections takes precedence over holding and cut-offs; the request has still been
    // logged.
    if (dropConnections_) {
        socket->abort();
        return;
    }
    if (holdRequests_) {
        held_.emplace_back(socket, request);
        return;
    }
    const Response response = dispatch(request);
    // A cut-off is used once per path. The status line and headers go out with the full
    // Content-Length, followed by only the first half of the body, and then the connection closes
    // at once or after the delay. For example, a 100-byte body sends 50 bytes against a declared
    // 100.
    if (cutOff_.contains(request.path)) {
        const std::chrono::milliseconds after = cutOff_.take(request.path);
        const QByteArray whole = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                                 reasonPhrase(response.status) +
                                 "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 QByteArray::number(response.body.size()) + "\r\n\r\n";
        socket->write(whole + response.body.left(response.body.size() / 2));
        if (after.count() == 0) {
            socket->disconnectFromHost();
        } else {
            QTimer::singleShot(after, socket, [socket] { socket->disconnectFromHost(); });
        }
        return;
    }
    write(socket, response);
}

void FakeAuthService::write(QTcpSocket* socket, const Response& response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    // Content-Type is sent only with a body, but Content-Length is always sent so keep-alive
    // clients know where the reply ends.
    if (!response.body.isEmpty()) {
        head += "Content-Type: application/json\r\n";
    }
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    socket->write(head + response.body);
}

FakeAuthService::Response FakeAuthService::error(int status, const char* errorCode,
                                                 const char* message) {
    return Response{status, json({{"code", status}, {"error_code", errorCode}, {"msg", message}})};
}

QString FakeAuthService::sendCode(const QString& email) {
    // Six-digit codes: 100000 plus (serial × 7919) mod 900000, so serial 3 gives 100000 + 23757 =
    // 123757.
    const QString code = QStringLiteral("%1").arg(100000 + (++serial_ * 7919) % 900000);
    users_[email].lastCode = code;
    return code;
}

std::optional<QString> FakeAuthService::bearerEmail(const Request& request) const {
    const QByteArray header = request.headers.value("authorization");
    if (!header.startsWith("Bearer ")) {
        return std::nullopt;
    }
    // The token is everything after the seven characters of "Bearer ".
    const QString token = QString::fromUtf8(header.mid(7));
    if (!accessTokens_.contains(token)) {
        return std::nullopt;
    }
    return accessTokens_.value(token);
}

// Each success issues a fresh pair from the shared serial; expires_at is a fixed base plus
// expiresIn_, not the current time.
FakeAuthService::Response FakeAuthService::tokenReply(const QString& email) {
    ++serial_;
    const QString access = QStringLiteral("access-%1").arg(serial_);
    const QString refresh = QStringLiteral("refresh-%1").arg(serial_);
    accessTokens_.insert(access, email);
    refreshTokens_.insert(refresh, Grant{email, false});
    QJsonObject reply{{"access_token", access},
                      {"token_type", "bearer"},
                      {"expires_in", expiresIn_},
                      {"expires_at", 1700000000 + expiresIn_},
                      {"refresh_token", refresh}};
    if (includeUser_) {
        // The id derives from the email's hash, so it is the same for one email throughout a run.
        reply.insert("user", QJsonObject{{"id", QStringLiteral("user-%1").arg(qHash(email))},
                                         {"aud", "authenticated"},
                                         {"email", email}});
    }
    return Response{200, json(reply)};
}

FakeAuthService::Response FakeAuthService::dispatch(const Request& request) {
    // Scripted replies skip every check, including the API key, and are chosen by path alone,
    // whatever the method.
    if (auto scripted = scripted_.find(request.path);
        scripted != scripted_.end() && !scripted->empty()) {
        Response response = scripted->front();
        scripted->pop_front();
        return response;
    }
    // Every request that is not scripted must carry the configured key in the apikey header.
    if (request.headers.value("apikey") != apiKey_.toUtf8()) {
        return Response{401, json({{"message", "Invalid API key"},
                                   {"hint", "Double check your project's publishable key."}})};
    }
    const QJsonObject& body = request.json;
    const QString email = body.value("email").toString();

    if (request.method == "POST" && request.path == "token") {
        const QString grant = request.query.queryItemValue("grant_type");
        if (grant == "password") {
            // A wrong password and an unknown email give the same error; confirmation is checked
            // only after the password matches.
            if (!users_.contains(email) || users_[email].password != body.value("password")) {
                return error(400, "invalid_credentials", "Invalid login credentials");
            }
            if (!users_[email].confirmed) {
                return error(400, "email_not_confirmed", "Email not confirmed");
            }
            return tokenReply(email);
        }
        if (grant == "refresh_token") {
            const QString token = body.value("refresh_token").toString();
            if (!refreshTokens_.contains(token)) {
                return error(400, "refresh_token_not_found",
                             "Invalid Refresh Token: Refresh Token Not Found");
            }
            // The grant stays in the map marked used, so reuse reports "already used" rather than
            // "not found".
            Grant& grant = refreshTokens_[token];
            if (grant.used) {
                return error(400, "refresh_token_already_used",
                             "Invalid Refresh Token: Already Used");
            }
            grant.used = true;  // rotation: every refresh token works once
            return tokenReply(grant.email);
        }
        if (grant == "pkce") {
            const QString code = body.value("auth_code").toString();
            if (!authCodes_.contains(code)) {
                return error(404, "flow_state_not_found",
                             "invalid flow state, no valid flow state found");
            }
            // The code is removed before the verifier check, so a failed attempt still uses it up.
            const AuthCode issued = authCodes_.take(code);
            const QByteArray challenge =
                QCryptographicHash::hash(body.value("code_verifier").toString().toUtf8(),
                                         QCryptographicHash::Sha256)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            if (QString::fromLatin1(challenge) != issued.challenge) {
                return error(400, "bad_code_verifier",
                             "code challenge does not match previously saved code verifier");
            }
            return tokenReply(issued.email);
        }
        return Response{400, json({{"error", "unsupported_grant_type"},
                                   {"error_description", "Unsupported grant type"}})};
    }
    if (request.method == "POST" && request.path == "signup") {
        if (users_.contains(email)) {
            return error(422, "user_already_exists", "User already registered");
        }
        // Length is counted in UTF-16 units: a 5-character password fails and a 6-character one
        // passes.
        if (body.value("password").toString().size() < 6) {
            return error(422, "weak_password", "Password should be at least 6 characters.");
        }
        // New users start unconfirmed, with a code to verify.
        users_[email] = User{body.value("password").toString(), false, {}};
        sendCode(email);
        return Response{200, json({{"id", "new-user"}, {"email", email}})};
    }
    // Resend and recover answer 200 whether or not the email exists; only known users get a new
    // code.
    if (request.method == "POST" && request.path == "resend") {
        if (users_.contains(email)) {
            sendCode(email);
        }
        return Response{200, "{}"};
    }
    if (request.method == "POST" && request.path == "recover") {
        if (users_.contains(email)) {
            sendCode(email);
        }
        return Response{200, "{}"};
    }
    if (request.method == "POST" && request.path == "verify") {
        // A code works once: success clears it and confirms the user, and an empty stored code
        // never matches.
        if (!users_.contains(email) || users_[email].lastCode.isEmpty() ||
            users_[email].lastCode != body.value("token").toString()) {
            return error(403, "otp_expired", "Token has expired or is invalid");
        }
        users_[email].lastCode.clear();
        users_[email].confirmed = true;
        return tokenReply(email);
    }
    if (request.method == "PUT" && request.path == "user") {
        const std::optional<QString> owner = bearerEmail(request);
        if (!owner) {
            return error(401, "bad_jwt", "invalid JWT: unable to parse or verify signature");
        }
        // The new password must differ from the current one; existing tokens stay valid after the
        // change.
        if (users_[*owner].password == body.value("password").toString()) {
            return error(422, "same_password",
                         "New password should be different from the old password.");
        }
        users_[*owner].password = body.value("password").toString();
        return Response{200, json({{"id", "user"}, {"email", *owner}})};
    }
    if (request.method == "POST" && request.path == "logout") {
        const QByteArray header = request.headers.value("authorization");
        const QString token = QString::fromUtf8(header.mid(7));
        if (!header.startsWith("Bearer ") || !accessTokens_.contains(token)) {
            return error(401, "bad_jwt", "invalid JWT: unable to parse or verify signature");
        }
        // Removes only this access token and marks every refresh token of that email as used, so
        // no session of the email can be refreshed. Other access tokens of the same email stay
        // valid.
        const QString owner = accessTokens_.take(token);
        for (auto it = refreshTokens_.begin(); it != refreshTokens_.end(); ++it) {
            if (it->email == owner) {
                it->used = true;
            }
        }
        return Response{204, {}};
    }
    return Response{404, json({{"code", 404}, {"error_code", "not_found"}, {"msg", "Not found"}})};
}

}  // namespace halvoro::test
