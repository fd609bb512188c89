/*
 * Serializes the cleanup request to compact JSON and reads it back. Reading rejects any payload
 * whose member is missing or of the wrong type.
 */
#include "LLM/CleanupRequestBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halvoro {

QByteArray CleanupRequestBody::toJson() const {
    // QJsonObject keeps its keys sorted, which is the order the backend expects.
    QJsonObject object{
        {QStringLiteral("transcript"), transcript},
        {QStringLiteral("tone"), tone},
        {QStringLiteral("language"), language},
        {QStringLiteral("dictionary"), QJsonArray::fromStringList(dictionary)},
        {QStringLiteral("scriptPreference"), scriptPreference},
    };
    // Compact output carries no whitespace between tokens.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CleanupRequestBody> CleanupRequestBody::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing member reads as undefined, and it fails the string check just as a number or null
    // does.
    for (const char* key : {"transcript", "tone", "language", "scriptPreference"}) {
        if (!object.value(QLatin1StringView(key)).isString()) {
            return std::nullopt;
        }
    }
    const QJsonValue dictionary = object.value(QLatin1StringView("dictionary"));
    if (!dictionary.isArray()) {
        return std::nullopt;
    }
    // The dictionary starts empty and is filled below so that each term can be checked. Values go
    // in by struct member order, not JSON key order.
    CleanupRequestBody body{object.value(QLatin1StringView("transcript")).toString(),
                            object.value(QLatin1StringView("tone")).toString(),
                            object.value(QLatin1StringView("language")).toString(),
                            {},
                            object.value(QLatin1StringView("scriptPreference")).toString()};
    for (const QJsonValue& term : dictionary.toArray()) {
        // One non-string term rejects the whole body, while an empty array gives an empty
        // dictionary.
        if (!term.isString()) {
            return std::nullopt;
        }
        body.dictionary.append(term.toString());
    }
    return body;
}

}  // namespace halvoro
