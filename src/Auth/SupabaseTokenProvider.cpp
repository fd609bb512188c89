/*
 * Hands out access tokens from the held session and renews an expired one through a single refresh
 * that all waiting callers share. Each request is posted to the owning thread and then goes
 * through serve. serve either holds it behind a running restore, fails it when there is no
 * session, answers from a session that is still fresh, or joins or starts a refresh.
 * replaceSession increments generation_ on every sign-in, sign-out and restore. A refresh or
 * restore begun under an older generation therefore leaves the current state alone, and its
 * callers are served again from whatever is held by then.
 */
#include "Auth/SupabaseTokenProvider.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

#include "Support/Log.h"
#include "Support/MainThread.h"

namespace halvoro {

namespace {

void logError(const char* format, const QString& text) {
    qCCritical(Log::app()).noquote() << QString::fromLatin1(format).arg(Log::escaped(text));
}

// An error that already is a ZemError passes through unchanged; any other auth error becomes
// sessionExpired, with the service's own description kept in the detail text.
ZemError asTokenError(const AuthError& error) {
    if (const ZemError* zem = asZemError(error)) {
        return *zem;
    }
    return ZemError{ZemError::Code::sessionExpired,
                    QCoreApplication::translate("SupabaseTokenProvider",
                                                "Your session expired — sign in again."),
                    QStringLiteral("token refresh failed: ") + describe(error)};
}

}  // namespace

SupabaseTokenProvider::SupabaseTokenProvider(SupabaseAuthAPI& api, SessionStorage& storage,
                                             Clock now, double skewSeconds, QObject* parent)
    : QObject(parent),
      api_(api),
      storage_(storage, this),
      now_(std::move(now)),
      skewMs_(std::llround(skewSeconds * 1000.0)) {}

void SupabaseTokenProvider::accessToken(std::function<void(Result<QString>)> done) {
    // The request is posted even when the caller is already on the owning thread, so serve only
    // ever runs there and done never runs inside accessToken.
    postTo(this, [this, done = std::move(done)]() mutable { serve(std::move(done)); });
}

void SupabaseTokenProvider::serve(TokenDone done) {
    if (restoring_) {
        waitingForRestore_.push_back(std::move(done));
        return;
    }
    if (!session_) {
        done(failure(ZemError::Code::notAuthenticated,
                     QCoreApplication::translate("SupabaseTokenProvider", "Sign in to dictate."),
                     "token provider: no session"));
        return;
    }
    // The token counts as expired skewMs_ early. With the default 60 s skew, a token with 30 s
    // left is already refreshed rather than handed out.
    if (now_().addMSecs(skewMs_) < session_->expiresAt) {
        done(session_->accessToken);
        return;
    }
    // Callers arriving while a refresh runs become extra waiters, so any number of concurrent
    // callers cost one request to the service.
    if (inFlightRefresh_) {
        inFlightRefresh_->waiters.push_back(std::move(done));
        return;
    }
    startRefresh(std::move(done));
}

void SupabaseTokenProvider::startRefresh(TokenDone done) {
    auto refresh = std::make_shared<Refresh>();
    // The generation is captured now so finishRefresh can tell whether the session was replaced
    // meanwhile; the email fills in a reply that names none.
    refresh->generation = generation_;
    refresh->email = session_->email;
    refresh->waiters.push_back(std::move(done));
    inFlightRefresh_ = refresh;
    // The QPointer makes a reply that arrives after the provider is destroyed do nothing, while
    // the captured shared_ptr keeps the Refresh and its waiters alive until then.
    api_.refresh(session_->refreshToken, [self = QPointer<SupabaseTokenProvider>(this),
                                          refresh](AuthResult<AuthSession> result) {
        if (self) {
            self->finishRefresh(refresh, std::move(result));
        }
    });
}

void SupabaseTokenProvider::finishRefresh(const std::shared_ptr<Refresh>& refresh,
                                          AuthResult<AuthSession> result) {
    // The in-flight refresh is reset only if it is still this one, since replaceSession may have
    // reset it already and a newer refresh may have taken its place.
    if (inFlightRefresh_ == refresh) {
        inFlightRefresh_.reset();
    }
    // The waiters are taken out before any is answered; in the stale case below, serve may hand
    // them to a newer refresh instead.
    std::vector<TokenDone> waiters = std::move(refresh->waiters);

    if (refresh->generation != generation_) {
        // The session this refresh renewed is gone; its outcome must not touch the newer
        // state. Serve the callers from what is held now.
        qCInfo(Log::app()) << "token provider: dropped a refresh that outlived its session";
        // Each waiter is served afresh: it may get the current token, join or start a refresh for
        // the newer session, or fail because there is no session.
        for (TokenDone& done : waiters) {
            serve(std::move(done));
        }
        return;
    }

    const Result<QString> answer = [&]() -> Result<QString> {
        if (result) {
            AuthSession renewed = std::move(*result);
            if (renewed.email.isEmpty()) {
                renewed.email = refresh->email;
            }
            session_ = renewed;
            // The session is set directly, not through replaceSession, so generation_ stays the
            // same and the renewed session continues the same sign-in.
            persist(renewed);
            return renewed.accessToken;
        }
        const ZemError error = asTokenError(result.error());
        // Only networkUnreachable keeps the session, so an outage does not sign the user out. Any
        // other failure, such as a rejected refresh token, ends the session in memory and in
        // storage.
        if (error.code != ZemError::Code::networkUnreachable) {
            replaceSession(std::nullopt);
            storage_.clear([](AuthResult<void>) {});  // the session is over either way
        }
        return std::unexpected(error);
    }();
    for (TokenDone& done : waiters) {
        done(answer);
    }
}

void SupabaseTokenProvider::restore(std::function<void(std::optional<AuthSession>)> done) {
    // While restoring_ is set, serve holds token requests back; replaceSession releases them,
    // whether it is reached from this load or from a sign-in or sign-out in between.
    restoring_ = true;
    const quint64 generation = generation_;
    storage_.load(
        [this, generation, done = std::move(done)](AuthResult<std::optional<AuthSession>> loaded) {
            if (!loaded) {
                logError("token provider restore failed: %1", describe(loaded.error()));
            }
            // A sign-in, sign-out or later restore made meanwhile stands over what was read.
            if (generation == generation_) {
                // A failed load counts as no session, so held-back callers then fail with
                // notAuthenticated.
                replaceSession(loaded ? *loaded : std::nullopt);
            }
            if (done) {
                // done gets session_ as it is held now, which is the newer state when the check
                // above skipped what was loaded.
                done(session_);
            }
        });
}

void SupabaseTokenProvider::adopt(const AuthSession& session) {
    replaceSession(session);
    // replaceSession comes first, so any refresh in flight for the earlier session is orphaned
    // before the new one is stored.
    persist(session);
}

void SupabaseTokenProvider::signOut(std::function<void()> done) {
    // The access token is copied before the session is dropped, because the logout request below
    // needs it.
    const std::optional<QString> token =
        session_ ? std::optional<QString>(session_->accessToken) : std::nullopt;
    replaceSession(std::nullopt);
    // The keychain item goes first, then the service is told.
    storage_.clear([this, token, done = std::move(done)](AuthResult<void> cleared) mutable {
        if (!cleared) {
            logError("token provider clear (keychain) failed: %1", describe(cleared.error()));
        }
        // Without a session there is nothing to log out of, so done runs as soon as the clear has
        // finished.
        if (!token) {
            if (done) {
                done();
            }
            return;
        }
        // A failed logout is only logged and done runs either way, which is why signOut never
        // fails.
        api_.logout(*token, [done = std::move(done)](AuthResult<void> result) {
            if (!result) {
                logError("token provider logout (best-effort) failed: %1",
                         describe(result.error()));
            }
            if (done) {
                done();
            }
        });
    });
}

void SupabaseTokenProvider::persist(const AuthSession& session) {
    storage_.save(session, [](AuthResult<void> saved) {
        if (!saved) {
            logError("token provider persist failed: %1", describe(saved.error()));
        }
    });
}

void SupabaseTokenProvider::replaceSession(std::optional<AuthSession> session) {
    session_ = std::move(session);
    // Incrementing the generation makes every refresh or restore begun before this call stale.
    ++generation_;
    inFlightRefresh_.reset();
    // Callers held back by a restore get the session now decided: the restored one, or
    // that of a sign-in or sign-out made while the keychain was read.
    if (restoring_) {
        restoring_ = false;
        std::vector<TokenDone> waiters = std::move(waitingForRestore_);
        waitingForRestore_.clear();
        for (TokenDone& waiter : waiters) {
            // Each held-back caller is posted back to the owning thread instead of being served
            // here, so no callback runs while restore, adopt, signOut or finishRefresh is still
            // partway through its own steps.
            postTo(this,
                   [this, waiter = std::move(waiter)]() mutable { serve(std::move(waiter)); });
        }
    }
}

}  // namespace halvoro
