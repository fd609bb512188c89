/*
 * Builds the timeout error for a cleanup stream that missed a deadline; the detail names which
 * deadline it was and how long it lasted.
 */
#include "LLM/CleanupStreamWatchdog.h"

#include <QCoreApplication>

namespace halvoro {

ZemError CleanupStreamWatchdog::timeoutError(bool afterFirstToken) const {
    // With the default deadlines, this gives "inter-token stall after 20000 ms" or "no first token
    // within 8000 ms".
    const QString detail = afterFirstToken
                               ? QStringLiteral("client watchdog: inter-token stall after %1 ms")
                                     .arg(interTokenDeadlineMs)
                               : QStringLiteral("client watchdog: no first token within %1 ms")
                                     .arg(firstTokenDeadlineMs);
    // Both cases show the same user text; only the detail differs.
    return ZemError{
        ZemError::Code::cleanupTimeout,
        QCoreApplication::translate("CleanupClient", "Cleanup took too long. Please try again."),
        detail};
}

}  // namespace halvoro
