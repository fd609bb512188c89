#pragma once

#include <QUrl>
#include <chrono>

#include "Assist/AssistClient.h"
#include "LLM/EventStreamTransport.h"
#include "Support/AccessTokenProvider.h"

namespace halvoro {

// The assistant client over HTTPS with a streamed event body, on the same transport as
// the cleanup client. Immutable after construction; several runs may be in flight.
// Create it on the main thread; destroying it ends its runs without further events.
class URLSessionAssistClient : public AssistClient {
  public:
    // Production passes ProxyConfig::assistURL().
    URLSessionAssistClient(
        QUrl url, AccessTokenProvider& tokenProvider,
        std::chrono::milliseconds requestTimeout = EventStreamTransport::kDefaultRequestTimeout);

    std::unique_ptr<Cancellable> stream(const AssistRequestBody& body, EventSink onEvent) override;

    static ZemError serverError(const QString& code, const QString& message);

  private:
    QUrl url_;
    EventStreamTransport transport_;
};

}  // namespace halvoro
