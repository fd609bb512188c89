/*
 * Builds the assistant timeout error: the user's message is the same in both phases, while the
 * detail names the phase and its deadline.
 */
#include "Assist/AssistStreamWatchdog.h"

#include <QCoreApplication>

namespace halvoro {

ZemError AssistStreamWatchdog::timeoutError(bool afterFirstToken) const {
    // With the defaults, a stall after the first token reports 30000 ms, and a missing first token
    // reports 15000 ms.
    const QString detail =
        afterFirstToken ? QStringLiteral("assist client watchdog: inter-token stall after %1 ms")
                              .arg(interTokenDeadlineMs)
                        : QStringLiteral("assist client watchdog: no first token within %1 ms")
                              .arg(firstTokenDeadlineMs);
    return ZemError{ZemError::Code::cleanupTimeout,
                    QCoreApplication::translate("AssistClient",
                                                "The assistant took too long. Please try again."),
                    detail};
}

}  // namespace halvoro
