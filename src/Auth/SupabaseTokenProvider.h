#pragma once

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Auth/AuthSession.h"
#include "Auth/SessionStorage.h"
#include "Auth/SessionStorageWorker.h"
#include "Auth/SupabaseAuthAPI.h"
#include "Support/AccessTokenProvider.h"

namespace halvoro {

// Holds the signed-in session for the run of the app, hands out access tokens and renews
// them with one shared refresh.
//
// Serialized by thread: all state lives on the thread that owns the object (the main
// thread). `accessToken` may be called from any thread; the other operations only from
// the owning thread.
//
// A refresh that gets no answer from the service (no connection, a reply cut off, a
// server error) keeps the session (and its keychain copy) so a short outage does not sign
// the user out; only a refresh the service rejects ends the session. A refresh that
// finishes after the session was replaced or ended (sign-out, a new sign-in, a restore)
// changes nothing: its callers are served from whatever session is current by then.
//
// The keychain is never waited on by the owning thread: its calls run on a worker in the
// order they were made (SessionStorageWorker), and one that does not answer within the
// storage time-out fails with the keychain error.
class SupabaseTokenProvider : public QObject, public AccessTokenProvider {
    Q_OBJECT

  public:
    using Clock = std::function<QDateTime()>;

    static constexpr double kDefaultSkewSeconds = 60.0;

    // `api` and `storage` must outlive the provider. `now` may be called from any thread.
    // `storage` is called on a worker thread. Destroying the provider waits for the keychain
    // calls still queued.
    SupabaseTokenProvider(SupabaseAuthAPI& api, SessionStorage& storage, Clock now,
                          double skewSeconds = kDefaultSkewSeconds, QObject* parent = nullptr);

    // Any thread. `done` runs on the owning thread, exactly once, never before this returns.
    // While a restore runs, the token is handed out once it has finished.
    void accessToken(std::function<void(Result<QString>)> done) override;

    // Replaces the held session with the stored one (none when the storage fails, which is
    // logged) and hands `done` the session then held. The expiry is not checked here. A
    // sign-in or sign-out made while the keychain is read stands: the stored session is
    // then dropped, and `done` gets the newer state.
    void restore(std::function<void(std::optional<AuthSession>)> done);
    // Holds `session` and stores it; a storage failure is logged and the session is kept.
    void adopt(const AuthSession& session);
    // Drops the session and the stored copy, then tells the service (best effort) with the
    // old access token. Never fails; `done` runs once the logout request has finished.
    void signOut(std::function<void()> done = {});
    std::optional<AuthSession> currentSession() const { return session_; }

    // The longest wait for one keychain call; applies to calls made from now on.
    void setStorageTimeout(std::chrono::milliseconds timeout) { storage_.setTimeout(timeout); }

  private:
    using TokenDone = std::function<void(Result<QString>)>;

    struct Refresh {
        quint64 generation = 0;
        QString email;  // of the session being renewed, kept when the reply names none
        std::vector<TokenDone> waiters;
    };

    void serve(TokenDone done);
    void startRefresh(TokenDone done);
    void finishRefresh(const std::shared_ptr<Refresh>& refresh, AuthResult<AuthSession> result);
    void persist(const AuthSession& session);
    // Marks the held session as replaced, which orphans any refresh in flight for it.
    void replaceSession(std::optional<AuthSession> session);

    SupabaseAuthAPI& api_;
    SessionStorageWorker storage_;
    Clock now_;
    qint64 skewMs_;
    std::optional<AuthSession> session_;
    quint64 generation_ = 0;
    std::shared_ptr<Refresh> inFlightRefresh_;
    bool restoring_ = false;
    std::vector<TokenDone> waitingForRestore_;
};

}  // namespace halvoro
