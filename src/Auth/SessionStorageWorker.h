#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Auth/SessionStorage.h"

namespace halvoro {

// Runs the operations of a synchronous SessionStorage (a keyring that may take long or
// never answer) on a thread of its own, one at a time in the order they were asked for,
// and reports each outcome on the thread that owns the worker with a queued call.
//
// An operation with no outcome within the time-out is reported as the keychain error; its
// late outcome is dropped. Destroying the worker runs the operations still queued (a
// session being saved at quit is kept) and waits for them.
class SessionStorageWorker : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

    template <typename T>
    using Done = std::function<void(AuthResult<T>)>;

    // `storage` must outlive the worker.
    explicit SessionStorageWorker(SessionStorage& storage, QObject* parent = nullptr);
    ~SessionStorageWorker() override;

    SessionStorageWorker(const SessionStorageWorker&) = delete;
    SessionStorageWorker& operator=(const SessionStorageWorker&) = delete;

    // Applies to operations asked for from now on.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Owning thread only; `done` runs there, exactly once, never before this returns.
    void load(Done<std::optional<AuthSession>> done);
    void save(const AuthSession& session, Done<void> done);
    void clear(Done<void> done);

  private:
    template <typename T>
    void submit(const char* what, std::function<AuthResult<T>(SessionStorage&)> operation,
                Done<T> done);
    void run(const std::stop_token& stop);

    SessionStorage& storage_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> queue_;  // guarded by mutex_
    std::jthread thread_;                      // last: stopped and joined first
};

}  // namespace halvoro
