#include "App/Updater.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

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
    if (userInitiated) {
        answerOwed_ = true;
    }
    if (inFlight_) {
        // One request at a time; a press during the quiet launch check gets its answer
        // when that check ends.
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
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void Updater::finish(QNetworkReply* reply) {
    reply->deleteLater();
    inFlight_ = nullptr;
    const bool userInitiated = std::exchange(answerOwed_, false);
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(Log::app()).noquote() << "updater: feed unreachable:" << reply->errorString();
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
