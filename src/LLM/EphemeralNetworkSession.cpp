/*
 * Gives a backend client its own network access manager and builds requests that neither load nor
 * store cookies, cache entries or reused credentials. Static helpers read a reply's HTTP status
 * and its failure.
 */
#include "LLM/EphemeralNetworkSession.h"

namespace halvoro {

EphemeralNetworkSession::EphemeralNetworkSession() {
    // With no cache set, the manager stores no responses.
    manager_.setCache(nullptr);
    // Finished replies are not deleted by the manager, so whoever holds them must delete them.
    manager_.setAutoDeleteReplies(false);
}

QNetworkRequest EphemeralNetworkSession::makeRequest(const QUrl& url,
                                                     std::chrono::milliseconds idleTimeout) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Manual here means credentials from earlier requests are not reused.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The millisecond count is narrowed to int, so it must fit in one.
    request.setTransferTimeout(static_cast<int>(idleTimeout.count()));
    return request;
}

std::optional<int> EphemeralNetworkSession::httpStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status attribute means no HTTP response arrived, for example when the connection
    // failed before any headers.
    if (!status.isValid()) {
        return std::nullopt;
    }
    return status.toInt();
}

EphemeralNetworkSession::Failure EphemeralNetworkSession::failureOf(const QNetworkReply& reply) {
    // The domain is fixed; the code is the reply's error enum as an int, and the description is
    // its error string.
    return Failure{QStringLiteral("QNetworkReply"), static_cast<int>(reply.error()),
                   reply.errorString()};
}

}  // namespace halvoro
