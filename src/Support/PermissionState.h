#pragma once

namespace halvoro {

// The three system permissions the app needs, as last checked.
struct PermissionState {
    bool microphone = false;
    bool inputMonitoring = false;  // may listen to keyboard events system-wide
    bool accessibility = false;    // may read and write other applications' text fields

    bool allGranted() const { return microphone && inputMonitoring && accessibility; }
    bool anyMissing() const { return !allGranted(); }

    bool operator==(const PermissionState&) const = default;
};

}  // namespace halvoro
