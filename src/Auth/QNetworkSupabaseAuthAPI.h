#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

#include "Auth/SupabaseAuthAPI.h"

namespace halvoro {

// The auth REST client over QNetworkAccessManager. Lives on the thread that creates it
// (the main thread); every `done` runs there. Holds no state between requests.
class QNetworkSupabaseAuthAPI : public QObject, public SupabaseAuthAPI {
    Q_OBJECT

  public:
    // `baseURL`: the project's origin (no path); `apiKey`: the publishable key sent as
    // "apikey". `now` stamps the decoding of token replies.
    QNetworkSupabaseAuthAPI(QUrl baseURL, QString apiKey,
                            std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc,
                            QObject* parent = nullptr);

    // The client for the build-time auth project.
    static std::unique_ptr<QNetworkSupabaseAuthAPI> createDefault(QObject* parent = nullptr);

    static constexpr int kTimeoutMs = 30'000;

    void refresh(const QString& refreshToken, Done<AuthSession> done) override;
    void logout(const QString& accessToken, Done<void> done) override;
    void signUp(const QString& email, const QString& password, Done<void> done) override;
    void signIn(const QString& email, const QString& password, Done<AuthSession> done) override;
    void resend(const QString& email, Done<void> done) override;
    void verify(const QString& email, const QString& token, EmailVerifyType type,
                Done<AuthSession> done) override;
    void recover(const QString& email, Done<void> done) override;
    void updateUser(const QString& accessToken, const QString& newPassword,
                    Done<void> done) override;
    QUrl authorizeURL(const QString& redirectURL, const QString& codeChallenge) const override;
    void exchangeCode(const QString& authCode, const QString& codeVerifier,
                      Done<AuthSession> done) override;

    // A 2xx token reply as a session that expires "expires_in" seconds after `now`;
    // `typedEmail` stands in when the reply names no email. Apart from the transport so
    // that it can be exercised on its own.
    static AuthResult<AuthSession> sessionFromReply(const QByteArray& body, const QString& label,
                                                    const QString& typedEmail,
                                                    const QDateTime& now);

  private:
    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QJsonObject body;
        std::optional<QString> accessToken;
        QString label;
    };
    // Only the replies that carry a session are read; the others count as done on any 2xx,
    // whatever became of the body after the status line.
    enum class Body { read, ignored };

    QUrl endpoint(const QString& path) const;
    void send(const Request& request, Body body, std::function<void(AuthResult<QByteArray>)> done);
    // Sends a request whose reply is a token reply and turns it into a session;
    // `typedEmail` is the fallback when the reply names no email.
    void sendForSession(const Request& request, const QString& typedEmail, Done<AuthSession> done);
    void sendIgnoringBody(const Request& request, Done<void> done);

    QUrl baseURL_;
    QString apiKey_;
    std::function<QDateTime()> now_;
    QNetworkAccessManager network_;
};

}  // namespace halvoro
