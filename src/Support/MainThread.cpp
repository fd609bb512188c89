/*
 * Treats the QCoreApplication instance's thread as the main thread. Both functions quietly give up
 * when there is no application.
 */
#include "Support/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace halvoro {

void postToMainThread(std::function<void()> fn) {
    if (auto* app = QCoreApplication::instance()) {
        postTo(app, std::move(fn));
    }
}

bool isMainThread() {
    auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace halvoro
