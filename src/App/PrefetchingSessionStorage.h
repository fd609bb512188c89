#pragma once

#include <QObject>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Auth/SessionStorage.h"

namespace halvoro {

// Reads the saved session on a worker before the sign-in coordinator asks for it, so a
// slow or locked keyring never holds up the main thread at launch. The first `load`
// after the prefetch answers what the worker read; every other call goes to `inner`.
class PrefetchingSessionStorage final : public SessionStorage {
  public:
    explicit PrefetchingSessionStorage(SessionStorage& inner);
    ~PrefetchingSessionStorage() override;
    PrefetchingSessionStorage(const PrefetchingSessionStorage&) = delete;
    PrefetchingSessionStorage& operator=(const PrefetchingSessionStorage&) = delete;

    // Starts the read; `ready` runs on `context`'s thread once it has finished.
    void prefetch(QObject* context, std::function<void()> ready);

    AuthResult<std::optional<AuthSession>> load() override;
    AuthResult<void> save(const AuthSession& session) override;
    AuthResult<void> clear() override;

  private:
    SessionStorage& inner_;
    std::mutex mutex_;
    std::optional<AuthResult<std::optional<AuthSession>>> prefetched_;
    std::jthread worker_;
};

}  // namespace halvoro
