#pragma once

#include <QString>

#include "Auth/SessionStorage.h"

namespace halvoro {

// The session as one item in the user's keyring (Secret Service, through QtKeychain),
// identified by `service` and `account`. Never falls back to plaintext storage.
//
// Each operation blocks its caller until the keyring answers. The keyring jobs run on
// one process-wide worker thread so the caller's event loop is never re-entered while it
// waits. Must not be called from that worker thread.
class KeychainSessionStorage : public SessionStorage {
  public:
    KeychainSessionStorage(QString service, QString account);

    const QString& service() const { return service_; }
    const QString& account() const { return account_; }

    AuthResult<std::optional<AuthSession>> load() override;
    AuthResult<void> save(const AuthSession& session) override;
    AuthResult<void> clear() override;

  private:
    QString service_;
    QString account_;
};

}  // namespace halvoro
