/*
 * Serialises one feedback body to compact JSON and reads it back, accepting only an object whose
 * five fields are all strings.
 */
#include "LLM/FeedbackRequestBody.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace halvoro {

QByteArray FeedbackRequestBody::toJson() const {
    // QJsonObject keeps its keys sorted, so the compact output starts with appVersion whatever
    // order they are written in here.
    const QJsonObject object{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("message"), message},
        {QStringLiteral("appVersion"), appVersion},
        {QStringLiteral("platform"), platform},
        {QStringLiteral("osVersion"), osVersion},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<FeedbackRequestBody> FeedbackRequestBody::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // fields[i] pairs with keys[i], so the aggregate below receives them in struct order: kind,
    // message, appVersion, platform, osVersion.
    QString fields[5];
    const char* keys[5] = {"kind", "message", "appVersion", "platform", "osVersion"};
    for (int i = 0; i < 5; ++i) {
        const QJsonValue value = object.value(QLatin1StringView(keys[i]));
        // A missing key gives an undefined value, which also fails isString, so an absent, null or
        // numeric field rejects the whole body; extra keys are ignored.
        if (!value.isString()) {
            return std::nullopt;
        }
        fields[i] = value.toString();
    }
    return FeedbackRequestBody{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

}  // namespace halvoro
