#pragma once

#include "AudioEngine/MicrophoneAuthorizing.h"

namespace halvoro {

// There is no microphone permission prompt on this desktop: the microphone counts as
// authorized when a default input device exists and opens, and as denied otherwise. The
// status is never notDetermined; a request answers at once, on the calling thread.
class QtMicrophoneAuthorization final : public MicrophoneAuthorizing {
  public:
    MicrophoneAuthorizationStatus status() override;
    void requestAccess(std::function<void(bool granted)> answer) override;
};

}  // namespace halvoro
