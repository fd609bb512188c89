#include "App/Updater.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "Support/Log.h"

namespace halvoro {

Updater::Updater(QUrl feedURL, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent), feedURL_(std::move(feedURL)), currentVersion_(std::move(currentVersion)) {}

void Updater::start() {
    check(false);
}

void Updater::checkForUpdates() {
    check(true);
}

void Updater::check(bool userInitiated) {
    if (feedURL_.isEmpty()) {
        qCInfo(Log::app()) << "updater: no feed configured";
        return;
    }
    if (inFlight_) {
        return;
    }
    QNetworkRequest request(feedURL_);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    inFlight_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxFeedBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, userInitiated] { finish(reply, userInitiated); });
}

void Updater::finish(QNetworkReply* reply, bool userInitiated) {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(Log::app()).noquote()
            << "updater: feed unreachable:" << Log::escaped(reply->errorString());
        if (userInitiated) {
            emit checkFailed();
        }
        return;
    }
    const std::optional<UpdateFeed> release = UpdateFeed::parse(reply->read(kMaxFeedBytes));
    if (!release) {
        qCWarning(Log::app()) << "updater: feed unreadable";
        if (userInitiated) {
            emit checkFailed();
        }
        return;
    }
    if (release->version > currentVersion_) {
        qCInfo(Log::app()).noquote()
            << "updater: version" << release->version.toString() << "available";
        emit updateAvailable(*release);
    } else if (userInitiated) {
        emit upToDate();
    }
}

}  // namespace halvoro
