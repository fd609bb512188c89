#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "Auth/AuthSession.h"

namespace halvoro::test {

// A loopback stand-in for the hosted auth service: a real HTTP/1.1 server on 127.0.0.1
// serving every endpoint the client calls, with accounts, emailed codes, PKCE, rotating
// refresh tokens and the service's error bodies. Switches hold requests (to line up
// concurrent callers), drop connections (a network failure) or script one reply.
class FakeAuthService : public QObject {
    Q_OBJECT

  public:
    struct Request {
        QByteArray method;
        QString path;  // below "/auth/v1/"
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers;  // lower-case names
        QByteArray body;
        QJsonObject json;
    };

    explicit FakeAuthService(QString apiKey = "sb_publishable_TestKeyForLoopbackPeer0000000",
                             QObject* parent = nullptr);

    bool start();
    QUrl baseURL() const;
    const QString& apiKey() const { return apiKey_; }

    // Accounts and what the service "emails".
    void addUser(const QString& email, const QString& password, bool confirmed = true);
    std::optional<QString> passwordOf(const QString& email) const;
    bool isConfirmed(const QString& email) const;
    QString lastCodeSentTo(const QString& email) const;
    // A session the service knows, as a sign-in would have issued it.
    AuthSession issueSession(const QString& email, const QDateTime& expiresAt);
    // What the browser would bring back after signing `email` in for `challenge`.
    QString issueAuthorizationCode(const QString& codeChallenge, const QString& email);
    bool isAccessTokenValid(const QString& accessToken) const;

    // Behaviour.
    void setExpiresIn(int seconds) { expiresIn_ = seconds; }
    void setIncludeUser(bool include) { includeUser_ = include; }
    void setDropConnections(bool drop) { dropConnections_ = drop; }
    void setHoldRequests(bool hold) { holdRequests_ = hold; }
    void releaseHeld();
    int heldCount() const { return static_cast<int>(held_.size()); }
    // The next request to `path` gets this reply instead of the normal one.
    void respondNextWith(const QString& path, int status, const QByteArray& body);
    // The next request to `path` gets its normal reply cut off halfway through the body:
    // the connection closes `after` the headers and part of the body went out.
    void cutOffNextReply(const QString& path,
                         std::chrono::milliseconds after = std::chrono::milliseconds(0)) {
        cutOff_.insert(path, after);
    }

    const std::vector<Request>& requests() const { return requests_; }
    int countRequests(const QString& path, const QString& grantType = {}) const;

  private:
    struct Response {
        int status = 200;
        QByteArray body;
    };
    struct User {
        QString password;
        bool confirmed = true;
        QString lastCode;
    };
    struct Grant {
        QString email;
        bool used = false;
    };
    struct AuthCode {
        QString challenge;
        QString email;
    };

    void onConnection();
    void onReadable(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const Request& request);
    Response dispatch(const Request& request);
    Response tokenReply(const QString& email);
    static Response error(int status, const char* errorCode, const char* message);
    static void write(QTcpSocket* socket, const Response& response);
    QString sendCode(const QString& email);
    std::optional<QString> bearerEmail(const Request& request) const;

    QString apiKey_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QMap<QString, User> users_;
    QHash<QString, QString> accessTokens_;  // token -> email
    QHash<QString, Grant> refreshTokens_;
    QHash<QString, AuthCode> authCodes_;
    QMap<QString, std::deque<Response>> scripted_;
    std::vector<std::pair<QPointer<QTcpSocket>, Request>> held_;
    std::vector<Request> requests_;
    QHash<QString, std::chrono::milliseconds> cutOff_;
    int expiresIn_ = 3600;
    bool includeUser_ = true;
    bool dropConnections_ = false;
    bool holdRequests_ = false;
    int serial_ = 0;
};

}  // namespace halvoro::test
