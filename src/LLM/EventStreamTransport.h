#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "LLM/Cancellable.h"
#include "LLM/EphemeralNetworkSession.h"
#include "LLM/SSEEvent.h"
#include "Support/AccessTokenProvider.h"

namespace halvoro {

// The streaming POST shared by the cleanup and assistant clients. One run: fetch the
// bearer token, POST the JSON body with "Accept: text/event-stream", then either read a
// status-200 body as events (lines split on CR, LF and CR LF, parsed, flushed at the end)
// or collect an error body of at most kErrorBodyCap + 1 bytes. Each run reports exactly
// one outcome through its callbacks unless it is cancelled, after which it reports
// nothing and the request is aborted.
//
// Create the transport on the main thread. start() may be called from any thread; runs
// and every callback happen on the main thread. Cancel on the main thread to be sure no
// callback follows.
class EventStreamTransport {
  public:
    static constexpr qsizetype kErrorBodyCap = 8192;
    static constexpr std::chrono::milliseconds kDefaultRequestTimeout{30000};

    struct Callbacks {
        // The request is built and about to be sent.
        std::function<void(const QUrl& url)> onSending;
        std::function<void(const ZemError& error)> onTokenFailure;
        // Sending failed, reading the body failed, or no data came within the timeout.
        std::function<void(const EphemeralNetworkSession::Failure& failure)> onTransportFailure;
        std::function<void()> onNonHTTPResponse;
        // Any status other than exactly 200, with the collected start of its body.
        std::function<void(int status, const QByteArray& body)> onErrorStatus;
        // One parsed event; returns true when the event ended the run.
        std::function<bool(const SSEEvent& event)> onEvent;
        // The body ended and the final flush did not end the run.
        std::function<void()> onEndOfBody;
    };

    // `requestTimeout` is the longest wait for data on the connection.
    EventStreamTransport(AccessTokenProvider& tokenProvider,
                         std::chrono::milliseconds requestTimeout = kDefaultRequestTimeout);
    ~EventStreamTransport();

    EventStreamTransport(const EventStreamTransport&) = delete;
    EventStreamTransport& operator=(const EventStreamTransport&) = delete;

    std::unique_ptr<Cancellable> start(const QUrl& url, QByteArray jsonBody, Callbacks callbacks);

  private:
    class Run;

    AccessTokenProvider& tokenProvider_;
    std::chrono::milliseconds requestTimeout_;
    std::shared_ptr<EphemeralNetworkSession> session_;
};

}  // namespace halvoro
