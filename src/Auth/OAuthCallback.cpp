/*
 * Pulls the authorization code out of a redirect URL's query, or turns the error the query reports
 * into a signInFailed error.
 */
#include "Auth/OAuthCallback.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrlQuery>

namespace halvoro::OAuthCallback {

namespace {

std::unexpected<ZemError> failed(const QString& reason) {
    return failure(ZemError::Code::signInFailed,
                   QCoreApplication::translate("OAuthCallback",
                                               "Google sign-in didn't complete. Please try again."),
                   QStringLiteral("oauth callback: ") + reason);
}

}  // namespace

Result<QString> parse(const QUrl& url) {
    if (!url.isValid() || !url.hasQuery()) {
        return failed("no query items in callback URL");
    }
    QHash<QString, QString> items;
    // Only the first value of a repeated name is kept.
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!items.contains(name)) {
            items.insert(name, value);
        }
    }
    // An empty code counts as none: "?code=" falls through to "callback had no code". A non-empty
    // code wins even beside error items.
    if (!items.value("code").isEmpty()) {
        return items.value("code");
    }
    if (items.contains("error_description")) {
        return failed(items.value("error_description"));
    }
    if (items.contains("error")) {
        return failed(items.value("error"));
    }
    return failed("callback had no code");
}

}  // namespace halvoro::OAuthCallback
