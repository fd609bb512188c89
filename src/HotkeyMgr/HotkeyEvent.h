#pragma once

namespace halvoro {

// What the key monitor reports for a bound action. Press and release carry the
// monitor's uptime clock in seconds at the moment it saw the key change; only the
// difference between two timestamps of one action means anything.
struct HotkeyEvent {
    enum class Kind { hotkeyDown, hotkeyUp, permissionLost, registrationFailed };

    Kind kind = Kind::permissionLost;
    double timestamp = 0.0;  // zero for the two failure cases

    static constexpr HotkeyEvent hotkeyDown(double t) { return {Kind::hotkeyDown, t}; }
    static constexpr HotkeyEvent hotkeyUp(double t) { return {Kind::hotkeyUp, t}; }
    static constexpr HotkeyEvent permissionLost() { return {Kind::permissionLost, 0.0}; }
    static constexpr HotkeyEvent registrationFailed() { return {Kind::registrationFailed, 0.0}; }

    friend constexpr bool operator==(const HotkeyEvent&, const HotkeyEvent&) = default;
};

}  // namespace halvoro
