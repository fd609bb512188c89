/*
 * Streams an assistant request over the event-stream transport and turns each server-sent event
 * into AssistEvents for the caller's sink. Each stream call builds a shared AssistRun holding the
 * sink, a reducer and a cancelled flag. Every transport callback captures that run, so it lives as
 * long as any of them. Transport failures, and a body that closes on its own, reach the sink as an
 * error event. The returned NotingCancellable wraps the transport's handle together with the run's
 * cancelled flag.
 */
#include "Assist/URLSessionAssistClient.h"

#include "Assist/AssistStreamReducer.h"
#include "LLM/BackendStreamFailures.h"
#include "LLM/NotingCancellable.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// Describes this service to the shared failure helpers: its name, translation context, log
// category and two user texts.
const BackendStreamService kAssistService{
    "assist",
    "AssistClient",
    &Log::assist,
    QT_TRANSLATE_NOOP("AssistClient", "Couldn't reach the assistant service."),
    QT_TRANSLATE_NOOP("AssistClient", "The assistant had a problem. Please try again."),
};

struct AssistRun {
    AssistClient::EventSink sink;
    AssistStreamReducer reducer;
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

    void fail(ZemError error) { sink(AssistEvent{AssistEvent::Error{std::move(error)}}); }

    // Returns true when the event ended the run.
    bool handle(const SSEEvent& event) {
        // The reducer keeps the answer gathered so far, which the end-of-body failure reads for
        // its character count.
        const AssistStreamReducer::Step step = reducer.reduce(event.name, event.data);
        if (const auto* emitted = std::get_if<AssistStreamReducer::Emit>(&step.value)) {
            sink(emitted->event);
            return false;
        }
        if (const auto* finish = std::get_if<AssistStreamReducer::Finish>(&step.value)) {
            sink(finish->event);
            return true;
        }
        // A cut-off always delivers its token event, but delivers its done event only while the
        // flag is false; either way the run ends.
        if (const auto* cut = std::get_if<AssistStreamReducer::CutOff>(&step.value)) {
            sink(cut->token);
            if (!*cancelled) {
                sink(cut->done);
            }
            return true;
        }
        return false;
    }
};

}  // namespace

URLSessionAssistClient::URLSessionAssistClient(QUrl url, AccessTokenProvider& tokenProvider,
                                               std::chrono::milliseconds requestTimeout)
    : url_(std::move(url)), transport_(tokenProvider, requestTimeout) {}

ZemError URLSessionAssistClient::serverError(const QString& code, const QString& message) {
    return BackendStreamFailures::serverError(kAssistService, code, message);
}

std::unique_ptr<Cancellable> URLSessionAssistClient::stream(const AssistRequestBody& body,
                                                            EventSink onEvent) {
    auto run = std::make_shared<AssistRun>();
    run->sink = std::move(onEvent);
    EventStreamTransport::Callbacks callbacks;
    // The mode is converted to raw text once, here, and captured by value; an empty URL is logged
    // as "?".
    callbacks.onSending = [mode = toRaw(body.mode())](const QUrl& url) {
        const QString shown = url.isEmpty() ? QStringLiteral("?") : url.toString();
        qCInfo(Log::assist(), "POST %s mode=%s", qUtf8Printable(shown), qUtf8Printable(mode));
    };
    BackendStreamFailures::wireFailures(callbacks, kAssistService,
                                        [run](ZemError error) { run->fail(std::move(error)); });
    callbacks.onEvent = [run](const SSEEvent& event) { return run->handle(event); };
    // The end of the body becomes a failure whose detail is the number of answer characters the
    // reducer had gathered.
    callbacks.onEndOfBody = [run] {
        run->fail(BackendStreamFailures::failed(
            kAssistService,
            QT_TRANSLATE_NOOP("AssistClient",
                              "The assistant ended unexpectedly. Please try again."),
            QStringLiteral("assist: stream closed without done/error (got "
                           "%1 chars)")
                .arg(run->reducer.answer.characters())));
    };
    return std::make_unique<NotingCancellable>(
        transport_.start(url_, body.toJson(), std::move(callbacks)), run->cancelled);
}

}  // namespace halvoro
