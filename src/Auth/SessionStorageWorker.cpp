/*
 * Moves calls to a blocking SessionStorage onto one background thread and reports their results on
 * the worker's own thread. load, save and clear each wrap one storage call and pass it to submit.
 * submit queues the call under mutex_ and starts a single-shot timer. run pops queued jobs in
 * order and runs them outside the lock. Each request's callback sits in a shared Pending record,
 * so whichever of the timer and the posted result arrives first answers, and the other is ignored.
 */
#include "Auth/SessionStorageWorker.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "Support/MainThread.h"

namespace halvoro {

namespace {

// Builds the error reported on time-out; for example, "save" with 30000 ms gives the detail
// "keychain save: no answer within 30000 ms".
ZemError timeoutError(const char* what, std::chrono::milliseconds timeout) {
    return ZemError{
        ZemError::Code::unexpected,
        QCoreApplication::translate("KeychainSessionStorage",
                                    "Couldn't access your saved sign-in. Please sign in again."),
        QStringLiteral("keychain %1: no answer within %2 ms")
            .arg(QString::fromLatin1(what))
            .arg(timeout.count())};
}

}  // namespace

SessionStorageWorker::SessionStorageWorker(SessionStorage& storage, QObject* parent)
    : QObject(parent), storage_(storage), thread_([this](std::stop_token stop) { run(stop); }) {}

SessionStorageWorker::~SessionStorageWorker() {
    thread_.request_stop();
    thread_.join();
}

void SessionStorageWorker::run(const std::stop_token& stop) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // Queued operations still run after a stop request: they may be saves.
            wake_.wait(lock, stop, [this] { return !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock so that a slow keyring never blocks submit on the owning thread.
        job();
    }
}

template <typename T>
void SessionStorageWorker::submit(const char* what,
                                  std::function<AuthResult<T>(SessionStorage&)> operation,
                                  Done<T> done) {
    // Owning thread only: whichever of the outcome and the time-out comes first answers.
    struct Pending {
        Done<T> done;
        bool answered = false;
        void answer(AuthResult<T> result) {
            if (!answered) {
                answered = true;
                done(std::move(result));
            }
        }
    };
    // Shared by the timer and the job, so the record lives until both have fired.
    auto pending = std::make_shared<Pending>(Pending{std::move(done)});
    // Copied now, so a later setTimeout leaves this request's time-out unchanged.
    const std::chrono::milliseconds timeout = timeout_;
    // With this as context, the timer never fires after the worker is destroyed.
    QTimer::singleShot(timeout, this, [pending, what, timeout] {
        pending->answer(std::unexpected(timeoutError(what, timeout)));
    });
    {
        std::lock_guard lock(mutex_);
        queue_.push_back([this, pending, operation = std::move(operation)]() mutable {
            AuthResult<T> result = operation(storage_);
            // Handed over whole, so the callback is released on the owning thread.
            postTo(this, [pending = std::move(pending), result = std::move(result)]() mutable {
                pending->answer(std::move(result));
            });
        });
    }
    wake_.notify_one();
}

void SessionStorageWorker::load(Done<std::optional<AuthSession>> done) {
    submit<std::optional<AuthSession>>(
        "load", [](SessionStorage& storage) { return storage.load(); }, std::move(done));
}

void SessionStorageWorker::save(const AuthSession& session, Done<void> done) {
    submit<void>(
        "save", [session](SessionStorage& storage) { return storage.save(session); },
        std::move(done));
}

void SessionStorageWorker::clear(Done<void> done) {
    submit<void>(
        "clear", [](SessionStorage& storage) { return storage.clear(); }, std::move(done));
}

}  // namespace halvoro
