/*
 * Wraps the in-memory storage so that every load, save and clear blocks until the test calls open,
 * recording which thread made the call.
 */
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/Auth/MemorySessionStorage.h"

namespace halvoro::test {

// The in-memory storage behind a gate the test opens; notes the thread of each call.
class GatedSessionStorage : public SessionStorage {
  public:
    AuthResult<std::optional<AuthSession>> load() override {
        pass();
        return inner.load();
    }
    AuthResult<void> save(const AuthSession& session) override {
        pass();
        return inner.save(session);
    }
    AuthResult<void> clear() override {
        pass();
        return inner.clear();
    }
    // The gate never closes again: after this, every call passes at once.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        wake_.notify_all();
    }
    std::thread::id callThread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

    MemorySessionStorage inner;

  private:
    void pass() {
        std::unique_lock lock(mutex_);
        // The thread is recorded before waiting, so the test can read it while the call is still
        // blocked.
        thread_ = std::this_thread::get_id();
        wake_.wait(lock, [this] { return open_; });
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool open_ = false;
    std::thread::id thread_;
};

}  // namespace halvoro::test
