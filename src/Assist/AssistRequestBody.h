#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "Assist/AssistMode.h"

namespace halvoro {

// One assistant request: one record per mode. On the wire it is a single flat JSON object
// holding "mode" beside the record's members, keys sorted, absent optionals left out.
struct AssistRequestBody {
    struct Translate {
        QString transcript;
        QString targetLanguage;
        QStringList dictionary;
        QString language;
        QString scriptPreference;
        bool operator==(const Translate&) const = default;
    };
    struct Polish {
        QString transcript;
        QString tone;
        QStringList dictionary;
        std::optional<QString> styleNotes;
        QString language;
        QString scriptPreference;
        bool operator==(const Polish&) const = default;
    };
    struct Selection {
        QString command;
        QString selectedText;
        std::optional<QString> tone;
        std::optional<QString> styleNotes;
        QString language;
        QString scriptPreference;
        bool operator==(const Selection&) const = default;
    };
    struct Ask {
        QString question;
        std::optional<QString> selectedText;
        QString language;
        QString scriptPreference;
        bool operator==(const Ask&) const = default;
    };

    // The JSON key of the mode member.
    static inline const QString modeKey = QStringLiteral("mode");

    std::variant<Translate, Polish, Selection, Ask> value;

    bool operator==(const AssistRequestBody&) const = default;

    AssistMode mode() const;
    // Compact, keys in ascending order.
    QByteArray toJson() const;
    // "mode" picks the record; an unknown mode or a missing required member fails.
    // Unknown members are ignored.
    static std::optional<AssistRequestBody> fromJson(const QByteArray& json);
};

}  // namespace halvoro
