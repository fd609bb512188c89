#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "Auth/PKCEGenerating.h"
#include "Auth/SupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "Auth/WebAuthenticationRunner.h"

namespace halvoro {

// Drives every account flow (restore, sign-up with an emailed code, password sign-in,
// password reset, Google sign-in, sign-out) and publishes to the sign-in screens which
// form to show, whether a request runs and the message under the form. Main thread only.
//
// The flows never fail to their caller: outcomes show in the published fields, in
// `onStateChange` and in the log. Each asynchronous operation calls its optional
// `finished` once it has ended (not when the coordinator is destroyed first).
class AuthCoordinator : public QObject {
    Q_OBJECT

  public:
    struct State {
        enum class Kind { signedIn, signedOut };
        Kind kind = Kind::signedOut;
        QString email;  // signedIn only

        static State signedIn(QString email) { return {Kind::signedIn, std::move(email)}; }
        static State signedOut() { return {}; }
        bool operator==(const State&) const = default;
    };

    struct Screen {
        enum class Kind { verify, resetPassword, signIn, signUp, forgotPassword };
        Kind kind = Kind::signIn;
        QString email;  // verify and resetPassword only

        static Screen verify(QString email) { return {Kind::verify, std::move(email)}; }
        static Screen resetPassword(QString email) {
            return {Kind::resetPassword, std::move(email)};
        }
        static Screen signIn() { return {Kind::signIn, {}}; }
        static Screen signUp() { return {Kind::signUp, {}}; }
        static Screen forgotPassword() { return {Kind::forgotPassword, {}}; }
        bool operator==(const Screen&) const = default;
    };

    using Clock = std::function<QDateTime()>;
    using Finished = std::function<void()>;

    static constexpr const char* kCallbackScheme = "halvoro";
    static constexpr const char* kRedirectURL = "halvoro://auth/callback";
    static constexpr double kResendCooldownSeconds = 20.0;

    // `api`, `provider` and `pkce` must outlive the coordinator. Sends nothing.
    AuthCoordinator(SupabaseAuthAPI& api, SupabaseTokenProvider& provider, PKCEGenerating& pkce,
                    Clock now, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const Screen& screen() const { return screen_; }
    bool isBusy() const { return isBusy_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    bool isSignedIn() const { return state_.kind == State::Kind::signedIn; }
    std::optional<QString> signedInEmail() const;

    // Told each state the coordinator sets, right after it is set.
    void setOnStateChange(std::function<void(const State&)> onStateChange);
    // The browser runner of Google sign-in; none makes that flow unavailable. Not owned.
    void setWebAuth(WebAuthenticationRunner* webAuth) { webAuth_ = webAuth; }

    // Reads the saved session off the main thread; the first state is reported once the
    // keychain has answered (or failed to within its time-out).
    void restore(Finished finished = {});
    void show(const Screen& screen);
    void signUp(const QString& email, const QString& password, Finished finished = {});
    void verifySignUpCode(const QString& code, Finished finished = {});
    void resendSignUpCode(Finished finished = {});
    void signIn(const QString& email, const QString& password, Finished finished = {});
    void forgotPassword(const QString& email, Finished finished = {});
    void resetPassword(const QString& code, const QString& newPassword, Finished finished = {});
    void signInWithGoogle(Finished finished = {});
    // Ends a Google sign-in that waits for the browser; the flow then fails as cancelled.
    void cancelGoogleSignIn();
    void signOut(Finished finished = {});
    void handleSessionExpired(Finished finished = {});

  signals:
    void stateChanged();
    void screenChanged();
    void isBusyChanged();
    void errorMessageChanged();

  private:
    void setState(const State& state);
    void setScreen(const Screen& screen);
    void setBusy(bool busy);
    void setErrorMessage(const std::optional<QString>& message);

    void beginFlow();
    void endFlow(const Finished& finished);
    // Shows the error's own message, or `fallback` for a foreign error, and logs it.
    void showFailure(const AuthError& error, const QString& fallback, const char* logFormat);
    void adoptSession(const AuthSession& session);
    // Seconds to wait before another code may be requested; 0 when one may be sent now.
    int remainingCooldown() const;

    SupabaseAuthAPI& api_;
    SupabaseTokenProvider& provider_;
    PKCEGenerating& pkce_;
    Clock now_;
    State state_;
    Screen screen_;
    bool isBusy_ = false;
    std::optional<QString> errorMessage_;
    std::function<void(const State&)> onStateChange_;
    std::optional<QDateTime> lastCodeSentAt_;
    WebAuthenticationRunner* webAuth_ = nullptr;
    // Bumped whenever a session is restored or adopted, so a sign-out that completes
    // after a newer sign-in leaves that sign-in's state alone.
    quint64 sessionEpoch_ = 0;
    // Bumped by each Google sign-in, so the end of an attempt a newer one replaced leaves
    // the newer one's fields alone.
    quint64 googleAttempt_ = 0;
};

}  // namespace halvoro
