/*
 * Decides whether the accessibility bus can be relied on by mapping the state of the bus switch to
 * a trust level. isTrusted reads the switch and records through heard() whether it answered. With
 * `prompt` it then calls enable() and reads the switch again. While an unanswered read or enable
 * is younger than kSilentFor, stillSilent() short-circuits every call. silentSince_ is the only
 * shared state and is guarded by mutex_.
 */
#include "Injector/SystemAccessibilityAuthorizer.h"

#include "Support/Log.h"

namespace halvoro {

namespace {

using State = AccessibilityBusStatus::Switch;
using Change = AccessibilityBusStatus::Change;

// Only `on` is trusted; `off` and `missing` both count as denied.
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

// True only while the last call went unanswered and kSilentFor has not yet passed. Example:
// silence starts at t=0; a check at 29 s returns true, while one at 30 s reads the switch again.
bool SystemAccessibilityAuthorizer::stillSilent() const {
    std::lock_guard lock(mutex_);
    return silentSince_ && bus_.now() - *silentSince_ < kSilentFor;
}

void SystemAccessibilityAuthorizer::heard(bool answered) const {
    std::lock_guard lock(mutex_);
    if (answered) {
        silentSince_.reset();
    } else {
        silentSince_ = bus_.now();
    }
}

AccessibilityAuthorizing::Trust SystemAccessibilityAuthorizer::isTrusted(bool prompt) const {
    if (stillSilent()) {
        qCWarning(Log::injector())
            << "accessibility switch left a recent check unanswered — going on unchecked";
        return Trust::unanswered;
    }
    const State state = bus_.read();
    heard(state != State::unanswered);
    if (state == State::unanswered) {
        qCWarning(Log::injector()) << "accessibility switch did not answer — going on unchecked";
    }
    // Without `prompt`, or when the switch is already on or unanswered, no enable is tried. Only
    // off or missing with `prompt` goes on to enable.
    if (!prompt || state == State::on || state == State::unanswered) {
        return trustOf(state);
    }
    const Change change = bus_.enable();
    heard(change != Change::unanswered);
    switch (change) {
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
    // Reads the switch again so the trust reflects its state after enabling, not the reply to the
    // enable request.
    const State after = bus_.read();
    heard(after != State::unanswered);
    return trustOf(after);
}

}  // namespace halvoro
