/*
 * Submits feedback as an authenticated JSON POST and reports the outcome through `done`. `submit`
 * first asks the token provider for an access token, then `send` posts the body, and `outcomeOf`
 * turns the finished reply into a result or a user-facing error. The weak pointer to the session
 * is what ties a late token callback to a client that may no longer exist. When it has expired,
 * the callback returns and `done` is never called.
 */
#include "LLM/URLSessionFeedbackClient.h"

#include <QCoreApplication>

#include "LLM/ProxyHTTPErrorEnvelope.h"

namespace halvoro {

namespace {

// The translation context of this file's user texts.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(FeedbackClient)
};

}  // namespace

URLSessionFeedbackClient::URLSessionFeedbackClient(QUrl url, AccessTokenProvider& tokenProvider,
                                                   std::chrono::milliseconds timeout)
    : url_(std::move(url)),
      tokenProvider_(tokenProvider),
      timeout_(timeout),
      session_(std::make_shared<EphemeralNetworkSession>()) {}

void URLSessionFeedbackClient::submit(const FeedbackRequestBody& body,
                                      std::function<void(Result<void>)> done) {
    // The token may arrive after this client is destroyed. If the session has expired by then,
    // `this` is gone too, so the callback must not touch any member.
    std::weak_ptr<EphemeralNetworkSession> alive = session_;
    tokenProvider_.accessToken(
        [this, alive, json = body.toJson(), done = std::move(done)](Result<QString> token) mutable {
            if (alive.expired()) {
                return;
            }
            if (!token) {
                done(std::unexpected(token.error()));
                return;
            }
            send(*token, json, std::move(done));
        });
}

void URLSessionFeedbackClient::send(const QString& token, const QByteArray& json,
                                    std::function<void(Result<void>)> done) {
    QNetworkRequest request = EphemeralNetworkSession::makeRequest(url_, timeout_);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = session_->manager().post(request, json);
    // The reply is the connection's context, so the handler goes away with it. `deleteLater` only
    // defers the deletion, which keeps the reply readable inside `outcomeOf`.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        done(outcomeOf(*reply));
    });
}

Result<void> URLSessionFeedbackClient::outcomeOf(QNetworkReply& reply) {
    const auto status = EphemeralNetworkSession::httpStatus(reply);
    const QNetworkReply::NetworkError error = reply.error();
    // Errors below 200 are the connection's own (refused, closed, timed out, proxy);
    // the others only restate an HTTP status, which is judged by itself below.
    const bool transferFailed = error != QNetworkReply::NoError &&
                                (!status || *status == 200 || static_cast<int>(error) < 200);
    // Example: a refused connection has no status, so it fails here. A 500 reply whose error
    // restates that status (an error code of 200 or more) passes on to the envelope below. A 200
    // reply with any error also fails here.
    if (transferFailed) {
        const auto transfer = EphemeralNetworkSession::failureOf(reply);
        return failure(
            ZemError::Code::networkUnreachable, Texts::tr("Couldn't reach the service."),
            QStringLiteral("feedback transport: %1 %2").arg(transfer.domain).arg(transfer.code));
    }
    // Reached only with no error and no HTTP status at all.
    if (!status) {
        return failure(ZemError::Code::unexpected, Texts::tr("Couldn't send feedback."),
                       QStringLiteral("non-HTTP"));
    }
    if (*status == 200) {
        return {};
    }
    // Any status other than 200 is expected to carry an error envelope. If it cannot be decoded,
    // the user gets a generic message and the status goes only into the detail.
    const auto envelope = ProxyHTTPErrorEnvelope::decode(reply.readAll());
    if (!envelope) {
        return failure(ZemError::Code::unexpected, Texts::tr("Feedback is unavailable right now."),
                       QStringLiteral("feedback HTTP %1").arg(*status));
    }
    // Only "unauthorized" becomes an expired session. The server's message is passed on to the
    // user as is.
    const auto code = envelope->error.code == u"unauthorized" ? ZemError::Code::sessionExpired
                                                              : ZemError::Code::unexpected;
    return failure(
        code, envelope->error.message,
        QStringLiteral("feedback HTTP %1 code=%2").arg(*status).arg(envelope->error.code));
}

}  // namespace halvoro
