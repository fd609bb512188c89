/*
 * Turns the failures of a backend event stream into ZemError values for one named service.
 * wireFailures fills the transport's failure callbacks. Each callback builds an error from the
 * service's translated text and a detail naming the service, then hands it to the single fail
 * function. serverError maps a decoded backend error code, and decodeStrings reads string fields
 * from a JSON event payload.
 */
#include "LLM/BackendStreamFailures.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "LLM/ProxyHTTPErrorEnvelope.h"
#include "Support/ProxyErrorCatalog.h"

namespace halvoro::BackendStreamFailures {

QString translated(const BackendStreamService& service, const char* text) {
    // The service's translation context selects the catalogue the text is looked up in.
    return QCoreApplication::translate(service.translationContext, text);
}

ZemError failed(const BackendStreamService& service, const char* text, QString detail) {
    return ZemError{ZemError::Code::cleanupFailed, translated(service, text), std::move(detail)};
}

ZemError serverError(const BackendStreamService& service, const QString& code,
                     const QString& message) {
    // Any code other than the two below stays cleanupFailed.
    ZemError::Code zemCode = ZemError::Code::cleanupFailed;
    if (code == u"upstream_timeout") {
        zemCode = ZemError::Code::cleanupTimeout;
    } else if (code == u"unauthorized") {
        zemCode = ZemError::Code::sessionExpired;
    }
    // The user text is looked up in the catalogue by code, with the server message passed along;
    // the detail keeps the raw code, e.g. "cleanup server: code=upstream_timeout".
    return ZemError{
        zemCode, ProxyErrorCatalog::message(code, message),
        QStringLiteral("%1 server: code=%2").arg(QString::fromLatin1(service.name), code)};
}

void wireFailures(EventStreamTransport::Callbacks& callbacks, const BackendStreamService& service,
                  std::function<void(ZemError)> fail) {
    // Token failures already arrive as ZemErrors and are passed on unchanged.
    callbacks.onTokenFailure = [fail](const ZemError& error) { fail(error); };
    // The service struct is copied into each lambda, but only its pointers are copied, so the
    // texts they point to must outlive the callbacks.
    callbacks.onTransportFailure = [fail, service](const EphemeralNetworkSession::Failure& f) {
        // The first arg fills the name and domain, and the next two fill the code and description
        // in turn.
        fail(ZemError{ZemError::Code::networkUnreachable,
                      translated(service, service.unreachableText),
                      QStringLiteral("%1 transport error: %2 %3 \u2014 %4")
                          .arg(QString::fromLatin1(service.name), f.domain)
                          .arg(f.code)
                          .arg(f.description)});
    };
    callbacks.onNonHTTPResponse = [fail, service] {
        fail(
            failed(service, service.problemText,
                   QStringLiteral("%1: non-HTTP response").arg(QString::fromLatin1(service.name))));
    };
    callbacks.onErrorStatus = [fail, service](int status, const QByteArray& collected) {
        const auto envelope = ProxyHTTPErrorEnvelope::decode(collected);
        // A body that is not the proxy's envelope still fails, with the generic problem text; the
        // log records its size but not its content.
        if (!envelope) {
            qCCritical(service.log(), "%s HTTP %d (unparsed body, %lld bytes)", service.name,
                       status, static_cast<long long>(collected.size()));
            fail(failed(service, service.problemText,
                        QStringLiteral("%1 HTTP %2, unparsed body")
                            .arg(QString::fromLatin1(service.name))
                            .arg(status)));
            return;
        }
        qCCritical(service.log(), "%s HTTP %d code=%s message=%s", service.name, status,
                   qUtf8Printable(envelope->error.code), qUtf8Printable(envelope->error.message));
        // The envelope's code and message are logged, then mapped through serverError.
        fail(serverError(service, envelope->error.code, envelope->error.message));
    };
}

std::optional<QStringList> decodeStrings(const QString& data,
                                         std::initializer_list<const char*> keys) {
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    // Text that is not valid JSON gives a null document, which is not an object, so the result is
    // nothing.
    if (!document.isObject()) {
        return std::nullopt;
    }
    QStringList values;
    // Values come back in the order of keys. One missing or non-string member rejects the whole
    // payload rather than shortening the list, and an empty keys list gives an empty list for any
    // object.
    for (const char* key : keys) {
        const QJsonValue value = document.object().value(QLatin1StringView(key));
        if (!value.isString()) {
            return std::nullopt;
        }
        values.append(value.toString());
    }
    return values;
}

}  // namespace halvoro::BackendStreamFailures
