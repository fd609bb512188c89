#include "Injector/SystemAccessibilityAuthorizer.h"

#include "Platform/AccessibilityBusStatus.h"
#include "Support/Log.h"

namespace halvoro {

bool SystemAccessibilityAuthorizer::isTrusted(bool prompt) const {
    if (AccessibilityBusStatus::isEnabled().value_or(false)) {
        return true;
    }
    if (!prompt) {
        return false;
    }
    if (!AccessibilityBusStatus::enable()) {
        qCCritical(Log::injector()) << "accessibility bus could not be enabled for this session";
        return false;
    }
    qCInfo(Log::injector()) << "accessibility bus was off — enabled it for this session";
    return AccessibilityBusStatus::isEnabled().value_or(false);
}

}  // namespace halvoro
