#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "LLM/EventStreamTransport.h"
#include "Support/ZemError.h"

namespace halvoro {

// What differs between the backend's event-stream services when they fail: the name in
// log lines and details, the log category, and the user texts.
struct BackendStreamService {
    const char* name;                // "cleanup", "assist"
    const char* translationContext;  // context of the user texts
    const QLoggingCategory& (*log)();
    const char* unreachableText;  // transport failure
    const char* problemText;      // non-HTTP response, unreadable error body
};

namespace BackendStreamFailures {

QString translated(const BackendStreamService& service, const char* text);

// A `cleanupFailed` error with the service's translated `text`.
ZemError failed(const BackendStreamService& service, const char* text, QString detail);

// The error for a backend error code: timeouts and expired sessions keep their meaning,
// anything else is a failure; the user text comes from the catalogue.
ZemError serverError(const BackendStreamService& service, const QString& code,
                     const QString& message);

// Reports token, transport, non-HTTP and error-status outcomes through `fail`, with the
// service's texts and log lines.
void wireFailures(EventStreamTransport::Callbacks& callbacks, const BackendStreamService& service,
                  std::function<void(ZemError)> fail);

// The string members `keys` of a JSON object payload, or nothing when one is missing.
std::optional<QStringList> decodeStrings(const QString& data,
                                         std::initializer_list<const char*> keys);

}  // namespace BackendStreamFailures

}  // namespace halvoro
