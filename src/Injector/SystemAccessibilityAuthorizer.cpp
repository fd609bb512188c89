#include "Injector/SystemAccessibilityAuthorizer.h"

#include "Support/Log.h"

namespace halvoro {

namespace {

using State = AccessibilityBusStatus::Switch;
using Change = AccessibilityBusStatus::Change;

AccessibilityAuthorizing::Trust trustOf(State state) {
    switch (state) {
        case State::on:
            return AccessibilityAuthorizing::Trust::trusted;
        case State::unanswered:
            return AccessibilityAuthorizing::Trust::unanswered;
        case State::off:
        case State::missing:
            break;
    }
    return AccessibilityAuthorizing::Trust::denied;
}

}  // namespace

SystemAccessibilityAuthorizer::SystemAccessibilityAuthorizer() : bus_(Switch{}) {}

AccessibilityAuthorizing::Trust SystemAccessibilityAuthorizer::isTrusted(bool prompt) const {
    const State state = bus_.read();
    if (state == State::unanswered) {
        qCWarning(Log::injector()) << "accessibility switch did not answer — going on unchecked";
    }
    if (!prompt || state == State::on || state == State::unanswered) {
        return trustOf(state);
    }
    switch (bus_.enable()) {
        case Change::refused:
            qCCritical(Log::injector())
                << "accessibility bus could not be enabled for this session";
            return Trust::denied;
        case Change::unanswered:
            qCWarning(Log::injector())
                << "accessibility switch did not answer the request to enable it — going on "
                   "unchecked";
            return Trust::unanswered;
        case Change::done:
            break;
    }
    qCInfo(Log::injector()) << "accessibility bus was off — enabled it for this session";
    return trustOf(bus_.read());
}

}  // namespace halvoro
