/*
 * Fetches a small JSON feed and compares its version with the running one. start and
 * checkForUpdates both go through check, which allows one request at a time. Each request is
 * guarded by a transfer timeout, an overall deadline and a size cap, and its reply goes to finish.
 * answerOwed_ makes finish report failures and being up to date only when the user asked, while a
 * newer release is always reported.
 */
#include "App/Updater.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

#include "Support/Log.h"

namespace halvoro {

Updater::Updater(QUrl feedURL, QVersionNumber currentVersion, int deadlineMs, QObject* parent)
    : QObject(parent), feedURL_(std::move(feedURL)), currentVersion_(std::move(currentVersion)) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(deadlineMs);
    // The transfer timeout only sees silence; a server that sends a byte now and then is
    // ended here.
    connect(&deadline_, &QTimer::timeout, this, [this] {
        // timedOut_ lets finish report this abort as unreachable rather than as a plain error.
        if (inFlight_) {
            timedOut_ = true;
            qCWarning(Log::app()).noquote()
                << QStringLiteral("updater: no answer within %1 ms").arg(deadline_.interval());
            inFlight_->abort();
        }
    });
}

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
        // Set even while a check runs, so that check's outcome is reported to the user.
        answerOwed_ = true;
    }
    if (inFlight_) {
        // One request at a time; a press during the quiet launch check gets its answer
        // when that check ends.
        return;
    }
    QNetworkRequest request(feedURL_);
    request.setTransferTimeout(kTimeoutMs);
    // Redirects are followed unless they go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    inFlight_ = reply;
    timedOut_ = false;
    deadline_.start();
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Past 64 KiB the reply is aborted and finishes with an error, so the check fails.
        if (received > kMaxFeedBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void Updater::finish(QNetworkReply* reply) {
    deadline_.stop();
    reply->deleteLater();
    inFlight_ = nullptr;
    // Cleared before any branch, so a later quiet check reports nothing unasked.
    const bool userInitiated = std::exchange(answerOwed_, false);
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(Log::app()).noquote()
            << "updater: feed unreachable:" << Log::escaped(reply->errorString());
        if (userInitiated) {
            // An HTTP status means the server answered, only not with a feed.
            emit checkFailed(timedOut_ ||
                             !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        }
        return;
    }
    // At most kMaxFeedBytes are read, and parse rejects anything that is not one whole object.
    const std::optional<UpdateFeed> release = UpdateFeed::parse(reply->read(kMaxFeedBytes));
    if (!release) {
        qCWarning(Log::app()) << "updater: feed unreadable";
        if (userInitiated) {
            emit checkFailed(false);
        }
        return;
    }
    // Compared segment by segment as numbers, so 1.10.0 is newer than 1.9.0.
    if (release->version > currentVersion_) {
        qCInfo(Log::app()).noquote()
            << "updater: version" << release->version.toString() << "available";
        emit updateAvailable(*release, userInitiated);
    } else if (userInitiated) {
        emit upToDate();
    }
}

}  // namespace halvoro
