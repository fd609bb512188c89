#pragma once

#include <QString>

namespace halvoro {

// One event of a backend event stream: the name from its "event: " line and the payload
// from its "data: " line, or ":" and the text of a comment line.
struct SSEEvent {
    // The name given to every event made from a comment line (a heartbeat).
    static inline const QString commentName = QStringLiteral(":");

    QString name;
    QString data;

    bool operator==(const SSEEvent&) const = default;
};

}  // namespace halvoro
