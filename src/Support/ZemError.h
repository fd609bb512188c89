#pragma once

#include <QString>
#include <optional>

namespace halvoro {

// The one error value passed between subsystems. `userMessage` is shown verbatim,
// `debugDetail` only ever goes to the log.
struct ZemError {
    enum class Code {
        microphonePermissionDenied,
        inputMonitoringDenied,
        accessibilityDenied,
        networkUnreachable,
        asrTimeout,
        asrConcurrencyLimit,
        cleanupTimeout,
        cleanupFailed,
        injectionFailed,
        unexpected,
        storeUnavailable,
        telemetryDisabled,
        accessibilitySetValueRefused,
        notAuthenticated,
        sessionExpired,
        signInFailed,
        otpRateLimited,
        emailNotConfirmed,
    };

    Code code;
    QString userMessage;
    QString debugDetail;

    bool operator==(const ZemError&) const = default;
};

QString toRaw(ZemError::Code code);
std::optional<ZemError::Code> parseZemErrorCode(QStringView raw);

}  // namespace halvoro
