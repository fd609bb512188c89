#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace halvoro {

// The backend's error body: {"error": {"code": "...", "message": "..."}}. Both strings
// are required; extra members at either level are ignored.
struct ProxyHTTPErrorEnvelope {
    struct Body {
        QString code;
        QString message;
        bool operator==(const Body&) const = default;
    };

    Body error;

    bool operator==(const ProxyHTTPErrorEnvelope&) const = default;

    // Nothing for an empty body, non-JSON, a missing member or a member of another type.
    static std::optional<ProxyHTTPErrorEnvelope> decode(const QByteArray& body);
};

}  // namespace halvoro
