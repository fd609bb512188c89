/*
 * Wraps another session storage so that loading can start early on a worker thread. prefetch runs
 * the inner load on a jthread, parks the result under mutex_, then posts ready to the context's
 * thread. The next load takes the parked result once. save and clear discard any parked result
 * before writing through.
 */
#include "App/PrefetchingSessionStorage.h"

#include <QPointer>
#include <memory>

#include "Support/MainThread.h"

namespace halvoro {

PrefetchingSessionStorage::PrefetchingSessionStorage(SessionStorage& inner) : inner_(inner) {}

PrefetchingSessionStorage::~PrefetchingSessionStorage() = default;

void PrefetchingSessionStorage::prefetch(QObject* context, std::function<void()> ready) {
    // The relay lives on the context's thread and is only deleted there, so the worker
    // can always post to it; the context itself is checked on its own thread.
    auto* relay = new QObject;
    relay->moveToThread(context->thread());
    std::shared_ptr<QObject> relayHandle(relay, [](QObject* o) { o->deleteLater(); });
    // Assigning a new jthread requests a stop on any previous worker and joins it first.
    worker_ = std::jthread([this, relayHandle, guard = QPointer<QObject>(context),
                            ready = std::move(ready)]() mutable {
        auto result = inner_.load();
        {
            std::lock_guard lock(mutex_);
            prefetched_ = std::move(result);
        }
        postTo(relayHandle.get(), [guard, ready] {
            if (!guard.isNull() && ready) {
                ready();
            }
        });
        // This drops the worker's share of the relay. When no share remains, deleteLater removes
        // the relay on its own thread.
        relayHandle.reset();
    });
}

AuthResult<std::optional<AuthSession>> PrefetchingSessionStorage::load() {
    {
        std::lock_guard lock(mutex_);
        if (prefetched_) {
            // The parked result is moved out and reset, so only one load receives it and later
            // loads read the inner storage.
            auto result = std::move(*prefetched_);
            prefetched_.reset();
            return result;
        }
    }
    return inner_.load();
}

AuthResult<void> PrefetchingSessionStorage::save(const AuthSession& session) {
    {
        std::lock_guard lock(mutex_);
        prefetched_.reset();
    }
    return inner_.save(session);
}

AuthResult<void> PrefetchingSessionStorage::clear() {
    {
        std::lock_guard lock(mutex_);
        prefetched_.reset();
    }
    return inner_.clear();
}

}  // namespace halvoro
