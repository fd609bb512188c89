#pragma once

#include <QUrl>
#include <chrono>

#include "LLM/EphemeralNetworkSession.h"
#include "LLM/FeedbackClient.h"
#include "Support/AccessTokenProvider.h"

namespace halvoro {

// The feedback client over HTTPS. Keeps no state between submissions; writes no log.
// Create and use it on the main thread; a submission still in flight when the client is
// destroyed never completes.
class URLSessionFeedbackClient : public FeedbackClient {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{20000};

    // Production passes ProxyConfig::feedbackURL().
    URLSessionFeedbackClient(QUrl url, AccessTokenProvider& tokenProvider,
                             std::chrono::milliseconds timeout = kDefaultTimeout);

    void submit(const FeedbackRequestBody& body, std::function<void(Result<void>)> done) override;

  private:
    void send(const QString& token, const QByteArray& json, std::function<void(Result<void>)> done);
    static Result<void> outcomeOf(QNetworkReply& reply);

    QUrl url_;
    AccessTokenProvider& tokenProvider_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<EphemeralNetworkSession> session_;
};

}  // namespace halvoro
