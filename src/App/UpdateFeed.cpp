#include "App/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace halvoro {

std::optional<UpdateFeed> UpdateFeed::parse(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QString versionText = object.value("version").toString();
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    if (!dotted.match(versionText).hasMatch()) {
        return std::nullopt;
    }
    // Only a page fetched over TLS may be offered: an http one could be swapped on the way.
    const QUrl url(object.value("url").toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("https")) {
        return std::nullopt;
    }
    return UpdateFeed{QVersionNumber::fromString(versionText), url};
}

}  // namespace halvoro
