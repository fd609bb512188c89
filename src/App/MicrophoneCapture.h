/*
 * Adapts an owned AudioCaptureEngine to SessionCapture by passing start and stop straight to it;
 * the engine must not be null, since neither call checks it.
 */
#pragma once

#include <memory>

#include "App/Session/SessionCapture.h"
#include "AudioEngine/AudioCaptureEngine.h"

namespace halvoro {

// The session's capture over the default microphone.
class MicrophoneCapture final : public SessionCapture {
  public:
    explicit MicrophoneCapture(std::unique_ptr<AudioCaptureEngine> engine)
        : engine_(std::move(engine)) {}

    void start() override { engine_->start(); }
    void stop() override { engine_->stop(); }

  private:
    std::unique_ptr<AudioCaptureEngine> engine_;
};

}  // namespace halvoro
