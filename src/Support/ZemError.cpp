/*
 * Converts error codes to and from their raw names through one shared table, so both directions
 * use the same spellings.
 */
#include "Support/ZemError.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

using Code = ZemError::Code;

// Each raw name matches its enumerator's spelling. toRaw and parseZemErrorCode both search only
// this table, so a code added to the enum needs an entry here before either direction knows its
// name.
constexpr std::pair<Code, const char*> kCodeNames[] = {
    {Code::microphonePermissionDenied, "microphonePermissionDenied"},
    {Code::inputMonitoringDenied, "inputMonitoringDenied"},
    {Code::accessibilityDenied, "accessibilityDenied"},
    {Code::networkUnreachable, "networkUnreachable"},
    {Code::asrTimeout, "asrTimeout"},
    {Code::asrConcurrencyLimit, "asrConcurrencyLimit"},
    {Code::cleanupTimeout, "cleanupTimeout"},
    {Code::cleanupFailed, "cleanupFailed"},
    {Code::injectionFailed, "injectionFailed"},
    {Code::unexpected, "unexpected"},
    {Code::storeUnavailable, "storeUnavailable"},
    {Code::telemetryDisabled, "telemetryDisabled"},
    {Code::accessibilitySetValueRefused, "accessibilitySetValueRefused"},
    {Code::notAuthenticated, "notAuthenticated"},
    {Code::sessionExpired, "sessionExpired"},
    {Code::signInFailed, "signInFailed"},
    {Code::otpRateLimited, "otpRateLimited"},
    {Code::emailNotConfirmed, "emailNotConfirmed"},
};

}  // namespace

QString toRaw(ZemError::Code code) {
    return RawEnum::toRaw(kCodeNames, code);
}

std::optional<ZemError::Code> parseZemErrorCode(QStringView raw) {
    return RawEnum::parse(kCodeNames, raw);
}

}  // namespace halvoro
