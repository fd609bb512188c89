/*
 * Maps a failed auth-service reply to a ZemError using a fixed table of service error codes. Each
 * row pairs a code with an error kind and a user text that is only marked for translation. map
 * matches the reply's code first, then treats status 429 as a rate limit, and otherwise falls back
 * to a generic failure. concernsPassword works the other way round: it compares a shown message
 * against the translated texts of the password rows.
 */
#include "Auth/AuthErrorMapper.h"

#include <QCoreApplication>

namespace halvoro::AuthErrorMapper {

namespace {

// The translation context of this file's user texts.
struct Texts {
    // Gives Texts::tr the context "AuthErrorMapper", the same context the QT_TRANSLATE_NOOP marks
    // use, so lookups find the translations.
    Q_DECLARE_TR_FUNCTIONS(AuthErrorMapper)
};

struct Row {
    const char* code;
    ZemError::Code zemCode;
    const char* message;
};

// Shared by the two rate-limit rows and the 429 fallback, so all three show the same text.
const char* const kRateLimited =
    QT_TRANSLATE_NOOP("AuthErrorMapper", "Too many attempts. Please wait a moment and try again.");

// Searched in order and stopped at the first match; each code appears once. Two codes share the
// account-exists text.
const Row kRows[] = {
    {"email_not_confirmed", ZemError::Code::emailNotConfirmed,
     QT_TRANSLATE_NOOP("AuthErrorMapper",
                       "Confirm your email — enter the 6-digit code we sent you.")},
    {"invalid_credentials", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP("AuthErrorMapper", "Incorrect email or password.")},
    {"otp_expired", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP("AuthErrorMapper", "That code is incorrect or expired. Request a new one.")},
    {"weak_password", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP(
         "AuthErrorMapper",
         "Choose a stronger password — avoid short, common, or previously-leaked ones.")},
    {"user_already_exists", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP("AuthErrorMapper",
                       "An account with this email already exists. Sign in instead.")},
    {"email_exists", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP("AuthErrorMapper",
                       "An account with this email already exists. Sign in instead.")},
    {"same_password", ZemError::Code::signInFailed,
     QT_TRANSLATE_NOOP("AuthErrorMapper",
                       "Your new password must be different from your old one.")},
    {"over_email_send_rate_limit", ZemError::Code::otpRateLimited, kRateLimited},
    {"over_request_rate_limit", ZemError::Code::otpRateLimited, kRateLimited},
};

// Matches the three rows whose text is about the typed password: a wrong email and password pair,
// a weak password, or reuse of the old one.
bool isPasswordCode(const char* code) {
    for (const char* passwordCode : {"invalid_credentials", "weak_password", "same_password"}) {
        if (qstrcmp(code, passwordCode) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool concernsPassword(const QString& userMessage) {
    for (const Row& row : kRows) {
        // The comparison uses the text translated now, so it matches messages map produced in the
        // current language. None of the three password texts equals another row's text.
        if (isPasswordCode(row.code) && userMessage == Texts::tr(row.message)) {
            return true;
        }
    }
    return false;
}

ZemError map(int httpStatus, const std::optional<QString>& code,
             const std::optional<QString>& message, const QString& label) {
    // Example: label "signIn", status 400 and code "invalid_credentials" give "auth signIn HTTP
    // 400 [invalid_credentials]: " followed by the message; a missing code prints "—".
    const QString detail =
        QStringLiteral("auth %1 HTTP %2 [%3]: %4")
            .arg(label, QString::number(httpStatus), code.value_or(QStringLiteral("—")),
                 message.value_or(QString()));
    // A known code wins over the status: a 429 reply carrying weak_password gets the weak-password
    // text.
    if (code) {
        for (const Row& row : kRows) {
            if (*code == QLatin1String(row.code)) {
                return ZemError{row.zemCode, Texts::tr(row.message), detail};
            }
        }
    }
    if (httpStatus == 429) {
        return ZemError{ZemError::Code::otpRateLimited, Texts::tr(kRateLimited), detail};
    }
    // Any other unmatched reply, whatever its status, is a generic signInFailed.
    return ZemError{ZemError::Code::signInFailed,
                    Texts::tr("Couldn't complete that. Please try again."), detail};
}

}  // namespace halvoro::AuthErrorMapper
