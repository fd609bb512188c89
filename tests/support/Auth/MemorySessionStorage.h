#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "Auth/SessionStorage.h"
#include "support/TestUtil.h"

namespace halvoro::test {

// SessionStorage in memory, with switches that make each operation fail. The provider
// calls it on its worker thread: each counter goes up once its operation is done; set the
// switches only while no operation runs.
class MemorySessionStorage : public SessionStorage {
    struct CountWhenDone {
        explicit CountWhenDone(std::atomic<int>& counter) : counter(counter) {}
        ~CountWhenDone() { ++counter; }
        std::atomic<int>& counter;
    };

  public:
    AuthResult<std::optional<AuthSession>> load() override {
        const CountWhenDone count(loads);
        std::lock_guard lock(mutex_);
        if (failLoad) {
            return std::unexpected(*failLoad);
        }
        return stored_;
    }
    AuthResult<void> save(const AuthSession& session) override {
        const CountWhenDone count(saves);
        std::lock_guard lock(mutex_);
        if (failSave) {
            return std::unexpected(*failSave);
        }
        stored_ = session;
        return {};
    }
    AuthResult<void> clear() override {
        const CountWhenDone count(clears);
        std::lock_guard lock(mutex_);
        if (failClear) {
            return std::unexpected(*failClear);
        }
        stored_.reset();
        return {};
    }

    int operations() const { return loads + saves + clears; }

    std::optional<AuthSession> current() const {
        std::lock_guard lock(mutex_);
        return stored_;
    }
    void put(std::optional<AuthSession> session) {
        std::lock_guard lock(mutex_);
        stored_ = std::move(session);
    }
    // Waits until the stored session is `expected`.
    bool holdsSoon(const std::optional<AuthSession>& expected) const {
        return waitUntil([&] { return current() == expected; });
    }

    std::optional<AuthError> failLoad;
    std::optional<AuthError> failSave;
    std::optional<AuthError> failClear;
    std::atomic<int> loads = 0;
    std::atomic<int> saves = 0;
    std::atomic<int> clears = 0;

  private:
    mutable std::mutex mutex_;
    std::optional<AuthSession> stored_;
};

}  // namespace halvoro::test
