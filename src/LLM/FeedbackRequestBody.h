#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace halvoro {

// One piece of feedback as the backend receives it: a compact JSON object whose keys,
// the field names, come sorted ("appVersion", "kind", "message", "osVersion", "platform").
struct FeedbackRequestBody {
    QString kind;  // raw value of a FeedbackKind
    QString message;
    QString appVersion;
    QString platform;
    QString osVersion;

    bool operator==(const FeedbackRequestBody&) const = default;

    QByteArray toJson() const;
    // Every field is required.
    static std::optional<FeedbackRequestBody> fromJson(const QByteArray& json);
};

}  // namespace halvoro
