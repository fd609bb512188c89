#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "Auth/AuthError.h"
#include "Auth/AuthSession.h"
#include "Auth/EmailVerifyType.h"

namespace halvoro {

// The hosted auth service's REST API. Every asynchronous operation calls `done` exactly
// once, on the thread that owns the implementation (the main thread in the app).
class SupabaseAuthAPI {
  public:
    template <typename T>
    using Done = std::function<void(AuthResult<T>)>;

    virtual ~SupabaseAuthAPI() = default;

    virtual void refresh(const QString& refreshToken, Done<AuthSession> done) = 0;
    virtual void logout(const QString& accessToken, Done<void> done) = 0;
    virtual void signUp(const QString& email, const QString& password, Done<void> done) = 0;
    virtual void signIn(const QString& email, const QString& password, Done<AuthSession> done) = 0;
    // Sends a new sign-up code.
    virtual void resend(const QString& email, Done<void> done) = 0;
    virtual void verify(const QString& email, const QString& token, EmailVerifyType type,
                        Done<AuthSession> done) = 0;
    // Sends a password-reset code.
    virtual void recover(const QString& email, Done<void> done) = 0;
    virtual void updateUser(const QString& accessToken, const QString& newPassword,
                            Done<void> done) = 0;
    // The page the browser opens for Google sign-in; sends nothing.
    virtual QUrl authorizeURL(const QString& redirectURL, const QString& codeChallenge) const = 0;
    virtual void exchangeCode(const QString& authCode, const QString& codeVerifier,
                              Done<AuthSession> done) = 0;
};

}  // namespace halvoro
