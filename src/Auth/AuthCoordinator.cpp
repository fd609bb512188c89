/*
 * Implements the account flows against the auth API and the token provider. Each operation checks
 * its input locally, calls beginFlow, sends one request (two for a password reset), and in the
 * reply sets the screen, the state or the message before calling endFlow. Every reply callback
 * holds a QPointer, so a coordinator destroyed first drops the reply without calling `finished`.
 * Replies that arrive late are discarded by two counters: sessionEpoch_ for restore, sign-out and
 * expiry, and googleAttempt_ for Google sign-in. `finished` runs on validation failures too,
 * without the busy flag having been set.
 */
#include "Auth/AuthCoordinator.h"

#include <QPointer>
#include <cmath>

#include "Auth/OAuthCallback.h"
#include "Support/Log.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

// Logs a fixed Latin-1 line at info level on the app category; noquote keeps Qt from wrapping it
// in quotes.
void logInfo(const char* text) {
    qCInfo(Log::app()).noquote() << QString::fromLatin1(text);
}

void logError(const QString& text) {
    qCCritical(Log::app()).noquote() << text;
}

// Calling an empty std::function throws, so this check is what lets every flow accept the
// default-constructed `finished`.
void call(const AuthCoordinator::Finished& finished) {
    if (finished) {
        finished();
    }
}

}  // namespace

// `now` must hold a callable: the success replies of every code-sending flow call it, and so does
// remainingCooldown once a code has been sent.
AuthCoordinator::AuthCoordinator(SupabaseAuthAPI& api, SupabaseTokenProvider& provider,
                                 PKCEGenerating& pkce, Clock now, QObject* parent)
    : QObject(parent), api_(api), provider_(provider), pkce_(pkce), now_(std::move(now)) {}

// A signed-out state carries an empty email, so the optional, not the string, tells the two cases
// apart.
std::optional<QString> AuthCoordinator::signedInEmail() const {
    return isSignedIn() ? std::optional<QString>(state_.email) : std::nullopt;
}

void AuthCoordinator::setOnStateChange(std::function<void(const State&)> onStateChange) {
    onStateChange_ = std::move(onStateChange);
}

// --- published fields ---

void AuthCoordinator::setState(const State& state) {
    // The comparison comes before the assignment so the signal fires only on a real change, while
    // the callback below runs on every call, even when restore reports signedOut over a signedOut
    // state.
    const bool changed = state_ != state;
    state_ = state;
    if (changed) {
        emit stateChanged();
    }
    if (onStateChange_) {
        onStateChange_(state_);
    }
}

// These three setters emit only on a change, so endFlow after a validation error that never set
// busy emits nothing for it.
void AuthCoordinator::setScreen(const Screen& screen) {
    if (screen_ != screen) {
        screen_ = screen;
        emit screenChanged();
    }
}

void AuthCoordinator::setBusy(bool busy) {
    if (isBusy_ != busy) {
        isBusy_ = busy;
        emit isBusyChanged();
    }
}

void AuthCoordinator::setErrorMessage(const std::optional<QString>& message) {
    if (errorMessage_ != message) {
        errorMessage_ = message;
        emit errorMessageChanged();
    }
}

// --- shared steps ---

void AuthCoordinator::beginFlow() {
    // Clears the previous attempt's message so it does not stay under the form while the new
    // request runs.
    setBusy(true);
    setErrorMessage(std::nullopt);
}

// Busy is cleared before `finished` runs, so a caller reading isBusy inside `finished` sees false.
void AuthCoordinator::endFlow(const Finished& finished) {
    setBusy(false);
    call(finished);
}

// A ZemError shows its own userMessage; a ForeignError (for example a browser time-out) shows
// `fallback`. The description is escaped before it fills the `%1` of `logFormat`.
void AuthCoordinator::showFailure(const AuthError& error, const QString& fallback,
                                  const char* logFormat) {
    const ZemError* zem = asZemError(error);
    setErrorMessage(zem ? zem->userMessage : fallback);
    logError(QString::fromLatin1(logFormat).arg(Log::escaped(describe(error))));
}

// The provider takes the session before the epoch is bumped, so a restore or sign-out reply still
// in flight with the old epoch leaves the new state alone.
void AuthCoordinator::adoptSession(const AuthSession& session) {
    provider_.adopt(session);
    ++sessionEpoch_;
    setState(State::signedIn(session.email));
}

// Example: a code sent at 12:00:00.000 and a clock reading 12:00:07.300 give elapsed 7.3 and
// remaining 12.7, reported as 13. From 20 s on, the result is 0. A clock set back 5 s gives 25.
int AuthCoordinator::remainingCooldown() const {
    if (!lastCodeSentAt_) {
        return 0;
    }
    const double elapsed = static_cast<double>(lastCodeSentAt_->msecsTo(now_())) / 1000.0;
    const double remaining = kResendCooldownSeconds - elapsed;
    // Rounding up means 0.2 s left reports 1, so resendSignUpCode still refuses until the full
    // cooldown has passed.
    return remaining > 0 ? static_cast<int>(std::ceil(remaining)) : 0;
}

// --- operations ---

void AuthCoordinator::restore(Finished finished) {
    const quint64 epoch = sessionEpoch_;
    provider_.restore([self = QPointer(this), epoch,
                       finished = std::move(finished)](std::optional<AuthSession> session) {
        if (!self) {
            return;
        }
        // A sign-in that completed while the keychain was read stands.
        if (self->sessionEpoch_ == epoch) {
            // The bump also makes a sign-out or expiry that began before this answer see a newer
            // epoch and leave the restored state alone.
            ++self->sessionEpoch_;
            if (session) {
                self->setState(State::signedIn(session->email));
                logInfo("auth restored session");
            } else {
                self->setState(State::signedOut());
            }
        }
        // Runs whether or not the keychain result was applied.
        call(finished);
    });
}

// Leaves the busy flag alone: switching forms while a request runs keeps isBusy true until that
// request ends.
void AuthCoordinator::show(const Screen& screen) {
    setScreen(screen);
    setErrorMessage(std::nullopt);
}

// Only the email is trimmed; the password goes out exactly as typed. A failed check sets the
// message without beginFlow.
void AuthCoordinator::signUp(const QString& email, const QString& password, Finished finished) {
    const QString trimmed = Text::trim(email);
    if (trimmed.isEmpty() || password.isEmpty()) {
        setErrorMessage(tr("Enter your email and a password."));
        call(finished);
        return;
    }
    beginFlow();
    api_.signUp(trimmed, password,
                [self = QPointer(this), trimmed, finished](AuthResult<void> result) {
                    if (!self) {
                        return;
                    }
                    if (result) {
                        // Starts the resend cooldown from this first code.
                        self->lastCodeSentAt_ = self->now_();
                        // The verify screen keeps the trimmed email; verifySignUpCode and
                        // resendSignUpCode read it from screen_ rather than taking it as a
                        // parameter.
                        self->setScreen(Screen::verify(trimmed));
                        logInfo("auth signup: confirmation code sent");
                    } else {
                        self->showFailure(result.error(),
                                          tr("Couldn't create your account. Please try again."),
                                          "auth signup failed: %1");
                    }
                    self->endFlow(finished);
                });
}

void AuthCoordinator::verifySignUpCode(const QString& code, Finished finished) {
    // Called on any other screen, it does nothing but call `finished`; no message is set.
    if (screen_.kind != Screen::Kind::verify) {
        call(finished);
        return;
    }
    // The email is copied now because screen_ may change while the request runs.
    const QString email = screen_.email;
    const QString trimmed = Text::trim(code);
    if (trimmed.isEmpty()) {
        setErrorMessage(tr("Enter the code from your email."));
        call(finished);
        return;
    }
    beginFlow();
    api_.verify(email, trimmed, EmailVerifyType::signUp,
                [self = QPointer(this), finished](AuthResult<AuthSession> result) {
                    if (!self) {
                        return;
                    }
                    if (result) {
                        // Only the state changes on success; the screen stays on verify.
                        self->adoptSession(*result);
                        logInfo("auth signed in (sign-up confirmed)");
                    } else {
                        self->showFailure(result.error(),
                                          tr("That code didn't work. Please try again."),
                                          "auth verifySignUpCode failed: %1");
                    }
                    self->endFlow(finished);
                });
}

void AuthCoordinator::resendSignUpCode(Finished finished) {
    if (screen_.kind != Screen::Kind::verify) {
        call(finished);
        return;
    }
    const QString email = screen_.email;
    // Example: 13 s left gives "Please wait 13s …" and sends nothing.
    if (const int wait = remainingCooldown(); wait >= 1) {
        setErrorMessage(tr("Please wait %1s before requesting another code.").arg(wait));
        call(finished);
        return;
    }
    beginFlow();
    api_.resend(email, [self = QPointer(this), finished](AuthResult<void> result) {
        if (!self) {
            return;
        }
        if (result) {
            // A failed resend leaves lastCodeSentAt_ as it was, so the user may retry at once if
            // the cooldown had already run out.
            self->lastCodeSentAt_ = self->now_();
            logInfo("auth signup code resent");
        } else {
            self->showFailure(result.error(), tr("Couldn't resend the code. Please try again."),
                              "auth resendSignUpCode failed: %1");
        }
        self->endFlow(finished);
    });
}

void AuthCoordinator::signIn(const QString& email, const QString& password, Finished finished) {
    const QString trimmed = Text::trim(email);
    if (trimmed.isEmpty() || password.isEmpty()) {
        setErrorMessage(tr("Enter your email and password."));
        call(finished);
        return;
    }
    beginFlow();
    api_.signIn(trimmed, password,
                [self = QPointer(this), trimmed, finished](AuthResult<AuthSession> result) {
                    if (!self) {
                        return;
                    }
                    if (result) {
                        self->adoptSession(*result);
                        logInfo("auth signed in (password)");
                    } else {
                        // Only emailNotConfirmed changes the form: it moves to verify with the
                        // typed email, and showFailure then puts the mapper's confirm-your-email
                        // text under it. lastCodeSentAt_ is not set here, so a resend is allowed
                        // at once unless an earlier code started the cooldown.
                        const ZemError* zem = asZemError(result.error());
                        if (zem && zem->code == ZemError::Code::emailNotConfirmed) {
                            self->setScreen(Screen::verify(trimmed));
                        }
                        self->showFailure(result.error(),
                                          tr("Couldn't sign you in. Please try again."),
                                          "auth signIn failed: %1");
                    }
                    self->endFlow(finished);
                });
}

void AuthCoordinator::forgotPassword(const QString& email, Finished finished) {
    const QString trimmed = Text::trim(email);
    if (trimmed.isEmpty()) {
        setErrorMessage(tr("Enter your email address."));
        call(finished);
        return;
    }
    beginFlow();
    api_.recover(trimmed, [self = QPointer(this), trimmed, finished](AuthResult<void> result) {
        if (!self) {
            return;
        }
        if (result) {
            // Reset codes share the sign-up code cooldown clock.
            self->lastCodeSentAt_ = self->now_();
            self->setScreen(Screen::resetPassword(trimmed));
            logInfo("auth reset code sent");
        } else {
            self->showFailure(result.error(), tr("Couldn't send a reset code. Please try again."),
                              "auth forgotPassword failed: %1");
        }
        self->endFlow(finished);
    });
}

void AuthCoordinator::resetPassword(const QString& code, const QString& newPassword,
                                    Finished finished) {
    // Only acts on the resetPassword screen, whose email came from forgotPassword's reply.
    if (screen_.kind != Screen::Kind::resetPassword) {
        call(finished);
        return;
    }
    const QString email = screen_.email;
    const QString trimmed = Text::trim(code);
    if (trimmed.isEmpty() || newPassword.isEmpty()) {
        setErrorMessage(tr("Enter the code and a new password."));
        call(finished);
        return;
    }
    beginFlow();
    // Two steps: the recovery code is verified for a session, then the new password is set with
    // that session's access token. The session is adopted only after both succeed, and busy stays
    // true across both because endFlow runs only at the end.
    api_.verify(
        email, trimmed, EmailVerifyType::recovery,
        [self = QPointer(this), newPassword, finished](AuthResult<AuthSession> verified) {
            if (!self) {
                return;
            }
            if (!verified) {
                self->showFailure(verified.error(),
                                  tr("That code is incorrect or expired. Request a new one."),
                                  "auth resetPassword (verify) failed: %1");
                self->endFlow(finished);
                return;
            }
            const AuthSession session = *verified;
            // The verified session is not yet given to the provider; it is used here only for its
            // access token.
            self->api_.updateUser(
                session.accessToken, newPassword,
                [self, session, finished](AuthResult<void> updated) {
                    if (!self) {
                        return;
                    }
                    if (updated) {
                        self->adoptSession(session);
                        logInfo("auth password reset + signed in");
                    } else {
                        // The recovery session is dropped: the user starts over.
                        self->setScreen(Screen::forgotPassword());
                        self->showFailure(
                            updated.error(),
                            tr("Couldn't set your new password. Request a new code and try again."),
                            "auth resetPassword (updatePassword) failed: %1");
                    }
                    self->endFlow(finished);
                });
        });
}

void AuthCoordinator::signInWithGoogle(Finished finished) {
    if (!webAuth_) {
        setErrorMessage(tr("Google sign-in isn't available right now."));
        logError("auth google: no web-auth runner configured");
        call(finished);
        return;
    }
    beginFlow();
    // Example: a first call takes attempt 1 and a second takes 2. Replies for attempt 1 then see 2
    // and only call their `finished`.
    const quint64 attempt = ++googleAttempt_;
    // The challenge goes into the authorize URL, and the verifier is held by the callback until
    // exchangeCode sends it.
    const PKCECodes codes = pkce_.generate();
    const QUrl url = api_.authorizeURL(QString::fromLatin1(kRedirectURL), codes.challenge);

    // A newer attempt owns the published fields: one it replaced only reports its end.
    auto superseded = [attempt](AuthCoordinator* self, const Finished& finished) {
        // A replaced attempt returns true after calling its `finished`, leaving busy and the
        // message to the newer attempt, which has already set them through its own beginFlow.
        if (self->googleAttempt_ == attempt) {
            return false;
        }
        call(finished);
        return true;
    };
    // Shared by the browser, parse and exchange steps. Cancellation and time-out are
    // ForeignErrors, so they show the Google fallback text.
    auto fail = [](AuthCoordinator* self, const AuthError& error, const Finished& finished) {
        self->showFailure(error, tr("Google sign-in didn't complete. Please try again."),
                          "auth google failed: %1");
        self->endFlow(finished);
    };
    // The runner fails a still-pending earlier attempt when this one starts; that earlier callback
    // then sees itself superseded.
    webAuth_->authenticate(
        url, QString::fromLatin1(kCallbackScheme),
        [self = QPointer(this), verifier = codes.verifier, superseded, fail,
         finished](AuthResult<QUrl> redirect) {
            if (!self || superseded(self, finished)) {
                return;
            }
            if (!redirect) {
                fail(self, redirect.error(), finished);
                return;
            }
            // Pulls the authorization code out of the redirect URL; a failure is passed to `fail`
            // like a browser error.
            const Result<QString> code = OAuthCallback::parse(*redirect);
            if (!code) {
                fail(self, code.error(), finished);
                return;
            }
            self->api_.exchangeCode(
                *code, verifier,
                [self, superseded, fail, finished](AuthResult<AuthSession> session) {
                    // Checked again because another attempt may have started while the code
                    // exchange ran.
                    if (!self || superseded(self, finished)) {
                        return;
                    }
                    if (!session) {
                        fail(self, session.error(), finished);
                        return;
                    }
                    self->adoptSession(*session);
                    logInfo("auth signed in (google)");
                    self->endFlow(finished);
                });
        });
}

// With no runner set this does nothing; otherwise the pending attempt fails through the `fail`
// path above.
void AuthCoordinator::cancelGoogleSignIn() {
    if (webAuth_) {
        webAuth_->cancel();
    }
}

void AuthCoordinator::signOut(Finished finished) {
    // A sign-in that completes during the logout request bumps the epoch, so the check below then
    // skips the reset.
    const quint64 epoch = sessionEpoch_;
    provider_.signOut([self = QPointer(this), epoch, finished] {
        if (!self) {
            return;
        }
        // A sign-in that completed while the logout request ran stands.
        if (self->sessionEpoch_ == epoch) {
            // Besides the state, the form goes back to sign-in and the message is cleared.
            self->setState(State::signedOut());
            self->setScreen(Screen::signIn());
            self->setErrorMessage(std::nullopt);
            logInfo("auth signed out");
        }
        call(finished);
    });
}

// Works like signOut but keeps the current screen and message, and logs at error level.
void AuthCoordinator::handleSessionExpired(Finished finished) {
    const quint64 epoch = sessionEpoch_;
    provider_.signOut([self = QPointer(this), epoch, finished] {
        if (!self) {
            return;
        }
        if (self->sessionEpoch_ == epoch) {
            self->setState(State::signedOut());
            logError("auth session expired mid-use; signed out");
        }
        call(finished);
    });
}

}  // namespace halvoro
