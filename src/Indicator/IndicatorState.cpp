/*
 * Builds the log text of a state; only notice and error carry their message.
 */
#include "Indicator/IndicatorState.h"

namespace halvoro {

QString IndicatorState::description() const {
    switch (kind) {
        case Case::notice:
            return QStringLiteral("notice(") + message + u')';
        case Case::error:
            return QStringLiteral("error(") + message + u')';
        case Case::hidden:
            return QStringLiteral("hidden");
        case Case::recording:
            return QStringLiteral("recording");
        case Case::processing:
            return QStringLiteral("processing");
    }
    // Reached only for a kind outside the five cases; gives an empty string.
    return {};
}

}  // namespace halvoro
