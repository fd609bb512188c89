#pragma once

#include <QString>
#include <functional>

namespace halvoro {

// `unavailable`: there is nothing to record from (no sound server, no input device); not
// a question of permission.
enum class MicrophoneAuthorizationStatus {
    notDetermined,
    authorized,
    denied,
    restricted,
    unavailable
};

// Whether this process may record the microphone.
class MicrophoneAuthorizing {
  public:
    virtual ~MicrophoneAuthorizing() = default;

    virtual MicrophoneAuthorizationStatus status() = 0;

    // Asks the user; `answer` runs once, on a thread of the implementation's choosing.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;

    // Why the last `status` was `unavailable`, for the error's detail; empty otherwise.
    virtual QString unavailableReason() const { return {}; }
};

}  // namespace halvoro
