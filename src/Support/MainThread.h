#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace halvoro {

// Runs `fn` later on the thread of `context`, and only while `context` is alive.
// Safe to call from any thread.
inline void postTo(QObject* context, std::function<void()> fn) {
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

// Runs `fn` on the main (GUI) thread's event loop; a no-op without an application.
void postToMainThread(std::function<void()> fn);

bool isMainThread();

}  // namespace halvoro
