#include "LLM/URLSessionCleanupClient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "LLM/ProxyHTTPErrorEnvelope.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/ProxyErrorCatalog.h"

namespace halvoro {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("CleanupClient", text);
}

ZemError failedError(const char* message, QString detail) {
    return ZemError{ZemError::Code::cleanupFailed, tr(message), std::move(detail)};
}

// The string members `keys` of a JSON object payload, or nothing when one is missing.
std::optional<QStringList> decodeStrings(const QString& data,
                                         std::initializer_list<const char*> keys) {
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    if (!document.isObject()) {
        return std::nullopt;
    }
    QStringList values;
    for (const char* key : keys) {
        const QJsonValue value = document.object().value(QLatin1StringView(key));
        if (!value.isString()) {
            return std::nullopt;
        }
        values.append(value.toString());
    }
    return values;
}

// The state of one cleanup run, confined to the main thread.
struct CleanupRun {
    CleanupClient::EventSink sink;
    QString accumulated;

    void yield(CleanupEvent::Token token) { sink(CleanupEvent{std::move(token)}); }
    void fail(ZemError error) { sink(CleanupEvent{CleanupEvent::Error{std::move(error)}}); }

    void badPayload(const QString& data) {
        // Payloads may hold the user's text: the log keeps it private.
        qCCritical(Log::cleanup(), "Bad SSE payload: %s", "<private>");
        fail(failedError("Cleanup produced an unreadable response. Please try again.",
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
            accumulated += payload->front();
            yield({payload->front()});
            return false;
        }
        if (event.name == u"done") {
            const auto payload = decodeStrings(event.data, {"version"});
            qCInfo(Log::cleanup(), "cleanup done version=%s length=%lld",
                   qUtf8Printable(payload ? payload->front() : QStringLiteral("?")),
                   static_cast<long long>(Graphemes::count(accumulated)));
            sink(CleanupEvent{CleanupEvent::Done{accumulated}});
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
            fail(URLSessionCleanupClient::serverError(payload->at(0), payload->at(1)));
            return true;
        }
        qCCritical(Log::cleanup(), "Unknown SSE event: %s", qUtf8Printable(event.name));
        return false;
    }
};

}  // namespace

URLSessionCleanupClient::URLSessionCleanupClient(QUrl url, AccessTokenProvider& tokenProvider,
                                                 std::chrono::milliseconds requestTimeout)
    : url_(std::move(url)), transport_(tokenProvider, requestTimeout) {}

ZemError URLSessionCleanupClient::serverError(const QString& code, const QString& message) {
    ZemError::Code zemCode = ZemError::Code::cleanupFailed;
    if (code == u"upstream_timeout") {
        zemCode = ZemError::Code::cleanupTimeout;
    } else if (code == u"unauthorized") {
        zemCode = ZemError::Code::sessionExpired;
    }
    return ZemError{zemCode, ProxyErrorCatalog::message(code, message),
                    QStringLiteral("cleanup server: code=") + code};
}

std::unique_ptr<Cancellable> URLSessionCleanupClient::stream(const CleanupRequestBody& body,
                                                             EventSink onEvent) {
    auto run = std::make_shared<CleanupRun>(CleanupRun{std::move(onEvent), {}});
    EventStreamTransport::Callbacks callbacks;
    callbacks.onSending = [](const QUrl& url) {
        const QString shown = url.isEmpty() ? QStringLiteral("?") : url.toString();
        qCInfo(Log::cleanup(), "POST %s", qUtf8Printable(shown));
    };
    callbacks.onTokenFailure = [run](const ZemError& error) { run->fail(error); };
    callbacks.onTransportFailure = [run](const EphemeralNetworkSession::Failure& failure) {
        run->fail(ZemError{ZemError::Code::networkUnreachable,
                           tr("Couldn't reach the cleanup service."),
                           QStringLiteral("cleanup transport error: %1 %2 \u2014 %3")
                               .arg(failure.domain)
                               .arg(failure.code)
                               .arg(failure.description)});
    };
    callbacks.onNonHTTPResponse = [run] {
        run->fail(failedError("The cleanup service had a problem. Please try again.",
                              QStringLiteral("cleanup: non-HTTP response")));
    };
    callbacks.onErrorStatus = [run](int status, const QByteArray& collected) {
        const auto envelope = ProxyHTTPErrorEnvelope::decode(collected);
        if (!envelope) {
            qCCritical(Log::cleanup(), "cleanup HTTP %d (unparsed body, %lld bytes)", status,
                       static_cast<long long>(collected.size()));
            run->fail(failedError("The cleanup service had a problem. Please try again.",
                                  QStringLiteral("cleanup HTTP %1, unparsed body").arg(status)));
            return;
        }
        qCCritical(Log::cleanup(), "cleanup HTTP %d code=%s message=%s", status,
                   qUtf8Printable(envelope->error.code), qUtf8Printable(envelope->error.message));
        run->fail(serverError(envelope->error.code, envelope->error.message));
    };
    callbacks.onEvent = [run](const SSEEvent& event) { return run->handle(event); };
    callbacks.onEndOfBody = [run] {
        run->fail(failedError("Cleanup ended unexpectedly. Please try again.",
                              QStringLiteral("cleanup: stream closed without done/error (got "
                                             "%1 chars)")
                                  .arg(Graphemes::count(run->accumulated))));
    };
    return transport_.start(url_, body.toJson(), std::move(callbacks));
}

}  // namespace halvoro
