#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace halvoro {

// The cleanup endpoint's request. On the wire: one compact JSON object with sorted keys
// "dictionary", "language", "scriptPreference", "tone", "transcript", all always present.
struct CleanupRequestBody {
    QString transcript;
    QString tone;
    QString language;
    QStringList dictionary;
    QString scriptPreference;

    bool operator==(const CleanupRequestBody&) const = default;

    QByteArray toJson() const;
    // All five members are required; extra members are ignored.
    static std::optional<CleanupRequestBody> fromJson(const QByteArray& json);
};

}  // namespace halvoro
