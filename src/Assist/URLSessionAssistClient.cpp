#include "Assist/URLSessionAssistClient.h"

#include <QCoreApplication>

#include "Assist/AssistStreamReducer.h"
#include "LLM/ProxyHTTPErrorEnvelope.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/ProxyErrorCatalog.h"

namespace halvoro {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("AssistClient", text);
}

ZemError failedError(const char* message, QString detail) {
    return ZemError{ZemError::Code::cleanupFailed, tr(message), std::move(detail)};
}

struct AssistRun {
    AssistClient::EventSink sink;
    AssistStreamReducer reducer;

    void fail(ZemError error) { sink(AssistEvent{AssistEvent::Error{std::move(error)}}); }

    // Returns true when the event ended the run.
    bool handle(const SSEEvent& event) {
        const AssistStreamReducer::Step step = reducer.reduce(event.name, event.data);
        if (const auto* emitted = std::get_if<AssistStreamReducer::Emit>(&step.value)) {
            sink(emitted->event);
            return false;
        }
        if (const auto* finish = std::get_if<AssistStreamReducer::Finish>(&step.value)) {
            sink(finish->event);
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
    ZemError::Code zemCode = ZemError::Code::cleanupFailed;
    if (code == u"upstream_timeout") {
        zemCode = ZemError::Code::cleanupTimeout;
    } else if (code == u"unauthorized") {
        zemCode = ZemError::Code::sessionExpired;
    }
    return ZemError{zemCode, ProxyErrorCatalog::message(code, message),
                    QStringLiteral("assist server: code=") + code};
}

std::unique_ptr<Cancellable> URLSessionAssistClient::stream(const AssistRequestBody& body,
                                                            EventSink onEvent) {
    auto run = std::make_shared<AssistRun>(AssistRun{std::move(onEvent), {}});
    EventStreamTransport::Callbacks callbacks;
    callbacks.onSending = [mode = toRaw(body.mode())](const QUrl& url) {
        const QString shown = url.isEmpty() ? QStringLiteral("?") : url.toString();
        qCInfo(Log::assist(), "POST %s mode=%s", qUtf8Printable(shown), qUtf8Printable(mode));
    };
    callbacks.onTokenFailure = [run](const ZemError& error) { run->fail(error); };
    callbacks.onTransportFailure = [run](const EphemeralNetworkSession::Failure& failure) {
        run->fail(ZemError{ZemError::Code::networkUnreachable,
                           tr("Couldn't reach the assistant service."),
                           QStringLiteral("assist transport error: %1 %2 \u2014 %3")
                               .arg(failure.domain)
                               .arg(failure.code)
                               .arg(failure.description)});
    };
    callbacks.onNonHTTPResponse = [run] {
        run->fail(failedError("The assistant had a problem. Please try again.",
                              QStringLiteral("assist: non-HTTP response")));
    };
    callbacks.onErrorStatus = [run](int status, const QByteArray& collected) {
        const auto envelope = ProxyHTTPErrorEnvelope::decode(collected);
        if (!envelope) {
            qCCritical(Log::assist(), "assist HTTP %d (unparsed body, %lld bytes)", status,
                       static_cast<long long>(collected.size()));
            run->fail(failedError("The assistant had a problem. Please try again.",
                                  QStringLiteral("assist HTTP %1, unparsed body").arg(status)));
            return;
        }
        qCCritical(Log::assist(), "assist HTTP %d code=%s message=%s", status,
                   qUtf8Printable(envelope->error.code), qUtf8Printable(envelope->error.message));
        run->fail(serverError(envelope->error.code, envelope->error.message));
    };
    callbacks.onEvent = [run](const SSEEvent& event) { return run->handle(event); };
    callbacks.onEndOfBody = [run] {
        run->fail(failedError("The assistant ended unexpectedly. Please try again.",
                              QStringLiteral("assist: stream closed without done/error (got "
                                             "%1 chars)")
                                  .arg(Graphemes::count(run->reducer.fullText))));
    };
    return transport_.start(url_, body.toJson(), std::move(callbacks));
}

}  // namespace halvoro
