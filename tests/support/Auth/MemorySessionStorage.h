#pragma once

#include <optional>

#include "Auth/SessionStorage.h"

namespace halvoro::test {

// SessionStorage in memory, with switches that make each operation fail.
class MemorySessionStorage : public SessionStorage {
  public:
    AuthResult<std::optional<AuthSession>> load() override {
        ++loads;
        if (failLoad) {
            return std::unexpected(*failLoad);
        }
        return stored;
    }
    AuthResult<void> save(const AuthSession& session) override {
        ++saves;
        if (failSave) {
            return std::unexpected(*failSave);
        }
        stored = session;
        return {};
    }
    AuthResult<void> clear() override {
        ++clears;
        if (failClear) {
            return std::unexpected(*failClear);
        }
        stored.reset();
        return {};
    }

    std::optional<AuthSession> stored;
    std::optional<AuthError> failLoad;
    std::optional<AuthError> failSave;
    std::optional<AuthError> failClear;
    int loads = 0;
    int saves = 0;
    int clears = 0;
};

}  // namespace halvoro::test
