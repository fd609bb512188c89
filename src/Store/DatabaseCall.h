#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "Store/DatabaseError.h"
#include "Support/MainThread.h"

namespace halvoro {

// One piece of database work, described but not yet started. Start it either way:
// - `then(context, done)`: asynchronous; `done` runs on the thread of `context` (only
//   while `context` lives), or on the database thread when `context` is null. Use this
//   from the main thread, which must never wait on the database.
// - `wait()`: synchronous; blocks the calling thread until the work has run. Only for
//   threads that are neither the main thread nor the database thread.
// Every start runs the work again.
template <typename T>
class DatabaseCall {
  public:
    using Completion = std::function<void(DbResult<T>)>;
    // Starts the work; calls the completion exactly once, on the database thread.
    using Starter = std::function<void(Completion)>;

    explicit DatabaseCall(Starter start) : start_(std::move(start)) {}

    void then(QObject* context, Completion done) const {
        if (context == nullptr) {
            start_([done = std::move(done)](DbResult<T> result) {
                if (done) {
                    done(std::move(result));
                }
            });
            return;
        }
        // The relay lives on the context's thread and is only deleted there (deleteLater),
        // so the database thread can always post to it; the context itself is checked on
        // its own thread, where it alone can be destroyed.
        auto* relay = new QObject;
        relay->moveToThread(context->thread());
        std::shared_ptr<QObject> relayHandle(relay, [](QObject* o) { o->deleteLater(); });
        start_([relayHandle, guard = QPointer<QObject>(context),
                done = std::move(done)](DbResult<T> result) mutable {
            auto shared = std::make_shared<DbResult<T>>(std::move(result));
            postTo(relayHandle.get(), [guard, done, shared] {
                if (!guard.isNull() && done) {
                    done(std::move(*shared));
                }
            });
            relayHandle.reset();
        });
    }

    DbResult<T> wait() const {
        Q_ASSERT_X(!isMainThread(), "DatabaseCall::wait",
                   "the main thread never waits on the database");
        auto promise = std::make_shared<std::promise<DbResult<T>>>();
        std::future<DbResult<T>> future = promise->get_future();
        start_([promise](DbResult<T> result) { promise->set_value(std::move(result)); });
        return future.get();
    }

  private:
    Starter start_;
};

}  // namespace halvoro
