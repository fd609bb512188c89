#pragma once

#include <QUrl>
#include <chrono>

#include "LLM/CleanupClient.h"
#include "LLM/EventStreamTransport.h"
#include "Support/AccessTokenProvider.h"

namespace halvoro {

// The cleanup client over HTTPS with a streamed event body. Immutable after
// construction; runs share nothing, so several may be in flight at once. Create it on
// the main thread; destroying it ends its runs without further events.
class URLSessionCleanupClient : public CleanupClient {
  public:
    // Production passes ProxyConfig::cleanupURL(); `requestTimeout` is the longest wait
    // for data on the connection.
    URLSessionCleanupClient(
        QUrl url, AccessTokenProvider& tokenProvider,
        std::chrono::milliseconds requestTimeout = EventStreamTransport::kDefaultRequestTimeout);

    std::unique_ptr<Cancellable> stream(const CleanupRequestBody& body, EventSink onEvent) override;

    // The error for a backend error code and message, from an "error" event or an
    // error envelope.
    static ZemError serverError(const QString& code, const QString& message);

  private:
    QUrl url_;
    EventStreamTransport transport_;
};

}  // namespace halvoro
