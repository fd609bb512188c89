#pragma once

#include <QString>

#include "AudioEngine/MicrophoneAuthorizing.h"

namespace halvoro {

// There is no microphone permission prompt on this desktop. The sound server is asked
// first: none answering, or none with an input device, makes the microphone
// `unavailable`; a server that refuses this process, or an input that does not open, makes
// it `denied`; otherwise it is authorized. The whole check (the connection, then a
// recording stream on the default input) ends within a few seconds however the server
// behaves; a server that stops answering part-way is `unavailable`. The status is never
// notDetermined; a request answers at once, on the calling thread. Blocking: call it off
// the main thread.
class QtMicrophoneAuthorization final : public MicrophoneAuthorizing {
  public:
    MicrophoneAuthorizationStatus status() override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    QString unavailableReason() const override { return unavailableReason_; }

  private:
    QString unavailableReason_;
};

}  // namespace halvoro
