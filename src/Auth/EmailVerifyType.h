#pragma once

#include <QString>

namespace halvoro {

// What an emailed 6-digit code confirms.
enum class EmailVerifyType {
    signUp,    // "signup": a new account's email
    recovery,  // "recovery": a password reset
};

inline QString toRaw(EmailVerifyType type) {
    return type == EmailVerifyType::signUp ? QStringLiteral("signup") : QStringLiteral("recovery");
}

}  // namespace halvoro
