#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

#include "App/UpdateFeed.h"

class QNetworkReply;

namespace halvoro {

// Checks the build's update feed for a newer release. It only reports one: nothing is
// downloaded or run. Without a feed it only logs. A check ends within its deadline
// whatever the server does (a trickle of bytes included). Main thread.
class Updater : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTimeoutMs = 30'000;
    static constexpr qint64 kMaxFeedBytes = 64 * 1024;

    Updater(QUrl feedURL, QVersionNumber currentVersion, int deadlineMs = kTimeoutMs,
            QObject* parent = nullptr);

    // A quiet check at launch: only a newer release is reported.
    void start();
    // The user asked: the outcome is reported whatever it is.
    void checkForUpdates();

  signals:
    // `userInitiated`: the user asked for this check (or asked while it ran).
    void updateAvailable(const halvoro::UpdateFeed& release, bool userInitiated);
    // A check the user asked for found nothing newer.
    void upToDate();
    // A check the user asked for could not read the feed; `unreachable` when no answer came
    // (no connection, an error, or no whole answer within the deadline).
    void checkFailed(bool unreachable);

  private:
    void check(bool userInitiated);
    void finish(QNetworkReply* reply);

    QUrl feedURL_;
    QVersionNumber currentVersion_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> inFlight_;
    QTimer deadline_;
    bool timedOut_ = false;
    bool answerOwed_ = false;  // the user asked since the last check ended
};

}  // namespace halvoro
