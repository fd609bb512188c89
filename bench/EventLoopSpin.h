#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>

namespace halvoro::bench {

// Runs the event loop until `done()`, inside exec() as the app does, so the deletions a
// finished store call leaves (deleteLater) run in their turn; outside exec() Qt keeps them
// queued, and they pile up and slow every later spin and repetition.
inline void spinUntil(const std::function<bool()>& done) {
    if (done()) {
        return;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poll.start(0);
    loop.exec();
}

}  // namespace halvoro::bench
