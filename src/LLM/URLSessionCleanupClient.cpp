/*
 * Streams a cleanup request through EventStreamTransport and turns its events into CleanupEvents
 * for one sink. Each stream() call creates a shared CleanupRun that the transport callbacks
 * capture. The run collects tokens in a capped answer and reports through the sink. A done or
 * error event, a bad payload or a cut answer ends the run, and a body that ends without any of
 * these becomes a failure. The returned NotingCancellable shares the run's cancelled flag, so a
 * cancel made inside the sink suppresses the later Done.
 */
#include "LLM/URLSessionCleanupClient.h"

#include "LLM/BackendStreamFailures.h"
#include "LLM/CappedAnswer.h"
#include "LLM/NotingCancellable.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// Describes the service to BackendStreamFailures; QT_TRANSLATE_NOOP only marks the strings, so
// they are translated wherever they are shown.
const BackendStreamService kCleanupService{
    "cleanup",
    "CleanupClient",
    &Log::cleanup,
    QT_TRANSLATE_NOOP("CleanupClient", "Couldn't reach the cleanup service."),
    QT_TRANSLATE_NOOP("CleanupClient", "The cleanup service had a problem. Please try again."),
};

ZemError failedError(const char* message, QString detail) {
    return BackendStreamFailures::failed(kCleanupService, message, std::move(detail));
}

using BackendStreamFailures::decodeStrings;

// The state of one cleanup run, confined to the main thread.
struct CleanupRun {
    CleanupClient::EventSink sink;
    CappedAnswer answer;
    // Shared with the NotingCancellable that stream returns, which sets it on cancel; it is read
    // only when the answer is cut.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

    void yield(CleanupEvent::Token token) { sink(CleanupEvent{std::move(token)}); }
    void fail(ZemError error) { sink(CleanupEvent{CleanupEvent::Error{std::move(error)}}); }

    void finish(const QString& version, bool cut) {
        qCInfo(Log::cleanup(), "cleanup done version=%s length=%lld", qUtf8Printable(version),
               static_cast<long long>(answer.characters()));
        // Sends the whole accumulated text, not just the last token, and passes on cut to say
        // whether the cap stopped the answer.
        sink(CleanupEvent{CleanupEvent::Done{answer.text(), cut}});
    }

    void badPayload(const QString& data) {
        // Payloads may hold the user's text: the log keeps it private.
        qCCritical(Log::cleanup(), "Bad SSE payload: %s", "<private>");
        // Only the payload's UTF-8 byte count reaches the error detail: "héllo" counts as 6 bytes.
        fail(failedError(
            QT_TRANSLATE_NOOP("CleanupClient",
                              "Cleanup produced an unreadable response. Please try again."),
            QStringLiteral("cleanup: SSE JSON decode failed (%1 bytes)")
                .arg(data.toUtf8().size())));
    }

    // Returns true when the event ended the run.
    bool handle(const SSEEvent& event) {
        if (event.name == u"token") {
            const auto payload = decodeStrings(event.data, {"text"});
            if (!payload) {
                badPayload(event.data);
                return true;
            }
            // The token handed on is whatever append returns, not the raw payload text.
            yield({answer.append(payload->front())});
            if (answer.isCut()) {
                qCCritical(Log::cleanup(),
                           "cleanup answer cut at %lld UTF-16 units: %lld received; stream "
                           "cancelled",
                           static_cast<long long>(AnswerCap::kUTF16Units),
                           static_cast<long long>(answer.receivedUnits()));
                // yield has already run, so a consumer that cancelled inside it set this flag
                // through NotingCancellable and gets no Done; "?" fills the version because no
                // done event arrived.
                if (!*cancelled) {
                    finish(QStringLiteral("?"), true);
                }
                return true;
            }
            return false;
        }
        if (event.name == u"done") {
            const auto payload = decodeStrings(event.data, {"version"});
            // A done event without a readable version still succeeds, and "?" is logged as the
            // version.
            finish(payload ? payload->front() : QStringLiteral("?"), false);
            return true;
        }
        if (event.name == u"error") {
            const auto payload = decodeStrings(event.data, {"code", "message"});
            if (!payload) {
                badPayload(event.data);
                return true;
            }
            qCCritical(Log::cleanup(), "cleanup server error code=%s message=%s",
                       qUtf8Printable(payload->at(0)), qUtf8Printable(payload->at(1)));
            // serverError builds the ZemError from the backend's code and message through the
            // shared failure helpers.
            fail(URLSessionCleanupClient::serverError(payload->at(0), payload->at(1)));
            return true;
        }
        // An unknown name is logged and the run stays open by returning false.
        qCCritical(Log::cleanup(), "Unknown SSE event: %s", qUtf8Printable(event.name));
        return false;
    }
};

}  // namespace

URLSessionCleanupClient::URLSessionCleanupClient(QUrl url, AccessTokenProvider& tokenProvider,
                                                 std::chrono::milliseconds requestTimeout)
    : url_(std::move(url)), transport_(tokenProvider, requestTimeout) {}

ZemError URLSessionCleanupClient::serverError(const QString& code, const QString& message) {
    return BackendStreamFailures::serverError(kCleanupService, code, message);
}

std::unique_ptr<Cancellable> URLSessionCleanupClient::stream(const CleanupRequestBody& body,
                                                             EventSink onEvent) {
    // Held by shared pointer because every callback captures it, so the run lives as long as any
    // callback copy.
    auto run = std::make_shared<CleanupRun>();
    run->sink = std::move(onEvent);
    EventStreamTransport::Callbacks callbacks;
    callbacks.onSending = [](const QUrl& url) {
        // An empty URL is logged as "?".
        const QString shown = url.isEmpty() ? QStringLiteral("?") : url.toString();
        qCInfo(Log::cleanup(), "POST %s", qUtf8Printable(shown));
    };
    // The helper fills the failure callbacks, each reporting through run->fail as a single Error
    // event.
    BackendStreamFailures::wireFailures(callbacks, kCleanupService,
                                        [run](ZemError error) { run->fail(std::move(error)); });
    callbacks.onEvent = [run](const SSEEvent& event) { return run->handle(event); };
    // Reached when the body ends and no event returned true, so no done or error event arrived;
    // the detail carries the number of characters received.
    callbacks.onEndOfBody = [run] {
        run->fail(failedError(
            QT_TRANSLATE_NOOP("CleanupClient", "Cleanup ended unexpectedly. Please try again."),
            QStringLiteral("cleanup: stream closed without done/error (got "
                           "%1 chars)")
                .arg(run->answer.characters())));
    };
    // Wrapping the transport handle makes cancel also set run->cancelled, which handle checks
    // before sending Done for a cut answer.
    return std::make_unique<NotingCancellable>(
        transport_.start(url_, body.toJson(), std::move(callbacks)), run->cancelled);
}

}  // namespace halvoro
