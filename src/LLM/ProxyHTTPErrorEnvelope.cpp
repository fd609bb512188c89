/*
 * Decodes the backend's JSON error body into a code and a message, giving nothing at the first
 * mismatch in shape.
 */
#include "LLM/ProxyHTTPErrorEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace halvoro {

std::optional<ProxyHTTPErrorEnvelope> ProxyHTTPErrorEnvelope::decode(const QByteArray& body) {
    // Empty or malformed bytes give a null document, which fails isObject, so no separate empty
    // check is needed.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonValue error = document.object().value(QLatin1StringView("error"));
    if (!error.isObject()) {
        return std::nullopt;
    }
    // Both members are read before the check, so a wrong type in either one rejects the envelope.
    const QJsonValue code = error.toObject().value(QLatin1StringView("code"));
    const QJsonValue message = error.toObject().value(QLatin1StringView("message"));
    if (!code.isString() || !message.isString()) {
        return std::nullopt;
    }
    return ProxyHTTPErrorEnvelope{{code.toString(), message.toString()}};
}

}  // namespace halvoro
