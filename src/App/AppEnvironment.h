#pragma once

#include <QString>
#include <QUrl>

namespace halvoro {

// Where the app's peers live. The shipped app uses the build-time values; tests start the
// app against loopback peers.
struct AppEnvironment {
    QUrl backendURL;
    QUrl authServiceURL;
    QString authServiceKey;
    QUrl updateFeedURL;             // empty: no update feed
    int updateDeadlineMs = 30'000;  // how long one update check may take in all
    // The dictation endpoints; empty: their standard paths under backendURL.
    QUrl asrURL;
    QUrl cleanupURL;
    QUrl assistURL;

    static AppEnvironment buildTime();
};

}  // namespace halvoro
