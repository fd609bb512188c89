/*
 * The disabled uploader does no network work: each call logs at critical level and invokes `done`
 * at once, on the caller's thread, with a telemetryDisabled failure carrying a translated message.
 */
#include "CorrectionCapture/TelemetryUploader.h"

#include <QCoreApplication>

#include "Support/Log.h"

namespace halvoro {

void DisabledTelemetryUploader::upload(const QVariant&, std::function<void(Result<void>)> done) {
    qCCritical(Log::store(), "telemetry upload requested but disabled — no network performed");
    done(failure(ZemError::Code::telemetryDisabled,
                 QCoreApplication::translate("Halvoro", "Correction sync is off."),
                 "DisabledTelemetryUploader: no-op; consent path not wired (WP-8 is local-only)"));
}

}  // namespace halvoro
