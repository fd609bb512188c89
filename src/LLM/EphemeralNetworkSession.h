#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace halvoro {

// A backend client's own network session that persists nothing: no cookies are loaded
// or saved, nothing is cached, no credentials are kept. Create and use it on the main
// thread; it never blocks that thread.
class EphemeralNetworkSession {
  public:
    // A failed transfer as the log shows it: "domain code — description".
    struct Failure {
        QString domain;
        int code = 0;
        QString description;
    };

    EphemeralNetworkSession();

    QNetworkAccessManager& manager() { return manager_; }

    // A request to `url` whose transfer fails after `idleTimeout` without any data.
    static QNetworkRequest makeRequest(const QUrl& url, std::chrono::milliseconds idleTimeout);

    // The HTTP status of a reply, or nothing when the answer is not an HTTP response.
    static std::optional<int> httpStatus(const QNetworkReply& reply);
    static Failure failureOf(const QNetworkReply& reply);

  private:
    QNetworkAccessManager manager_;
};

}  // namespace halvoro
