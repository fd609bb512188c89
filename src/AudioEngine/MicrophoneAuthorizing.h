#pragma once

#include <functional>

namespace halvoro {

enum class MicrophoneAuthorizationStatus { notDetermined, authorized, denied, restricted };

// Whether this process may record the microphone.
class MicrophoneAuthorizing {
  public:
    virtual ~MicrophoneAuthorizing() = default;

    virtual MicrophoneAuthorizationStatus status() = 0;

    // Asks the user; `answer` runs once, on a thread of the implementation's choosing.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
};

}  // namespace halvoro
