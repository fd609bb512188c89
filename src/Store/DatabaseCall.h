#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Store/DatabaseError.h"
#include "Support/MainThread.h"

namespace halvoro {

// One piece of database work, described but not yet started. Start it either way:
// - `then(context, done)`: asynchronous; `done` runs on the thread of `context` (only
//   while `context` lives), or on the database thread when `context` is null (on the
//   calling thread when the result is already known). Use this from the main thread,
//   which must never wait on the database.
// - `wait()`: synchronous; blocks the calling thread until the work has run. Only for
//   threads that are neither the main thread nor the database thread.
// The work runs once, at the first start; every later `then` or `wait`, on this call or a
// copy of it, gets that same result.
template <typename T>
class DatabaseCall {
  public:
    using Completion = std::function<void(DbResult<T>)>;
    // Starts the work; calls the completion exactly once, on the database thread.
    using Starter = std::function<void(Completion)>;

    explicit DatabaseCall(Starter start) : state_(std::make_shared<State>()) {
        state_->start = std::move(start);
    }

    void then(QObject* context, Completion done) const {
        if (context == nullptr) {
            subscribe([done = std::move(done)](DbResult<T> result) {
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
        subscribe([relayHandle, guard = QPointer<QObject>(context),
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
        subscribe([promise](DbResult<T> result) { promise->set_value(std::move(result)); });
        return future.get();
    }

  private:
    struct State {
        std::mutex mutex;
        Starter start;  // emptied by the first start
        std::optional<DbResult<T>> result;
        std::vector<Completion> waiting;
    };

    // `done` gets a copy of the one result; the first subscriber starts the work.
    void subscribe(Completion done) const {
        std::unique_lock lock(state_->mutex);
        if (state_->result) {
            DbResult<T> known = *state_->result;
            lock.unlock();
            done(std::move(known));
            return;
        }
        state_->waiting.push_back(std::move(done));
        if (!state_->start) {
            return;  // already running
        }
        Starter start = std::exchange(state_->start, nullptr);
        lock.unlock();
        start([state = state_](DbResult<T> result) {
            std::vector<Completion> waiting;
            {
                const std::lock_guard finished(state->mutex);
                state->result = std::move(result);
                waiting.swap(state->waiting);
            }
            // No call object is left to subscribe again when this one holds the state
            // alone: a sole subscriber then takes the result instead of a copy (a page of
            // history is thousands of rows).
            if (waiting.size() == 1 && state.use_count() == 1) {
                waiting.front()(std::move(*state->result));
                return;
            }
            // The result is never changed again, so reading it unlocked is safe.
            for (Completion& completion : waiting) {
                completion(*state->result);
            }
        });
    }

    std::shared_ptr<State> state_;
};

// `call` with `transform` applied to its value on the database thread, so that work a
// result needs (labelling, folding for search) stays off the main thread.
template <typename T, typename Transform>
auto mappedCall(DatabaseCall<T> call, Transform transform)
    -> DatabaseCall<std::invoke_result_t<Transform&, T>> {
    using U = std::invoke_result_t<Transform&, T>;
    return DatabaseCall<U>([call = std::move(call), transform = std::move(transform)](
                               typename DatabaseCall<U>::Completion done) {
        call.then(nullptr, [transform, done](DbResult<T> result) {
            if (!result) {
                done(std::unexpected(result.error()));
                return;
            }
            done(transform(std::move(*result)));
        });
    });
}

}  // namespace halvoro
