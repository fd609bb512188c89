#pragma once

#include <cstdint>
#include <functional>

#include "Support/VoicedEmitter.h"

namespace halvoro {

// The app's one voice-activity gate: levels from the audio thread go in through `feed`,
// and each dictation starts with `resetAndStart` on the main thread.
class VoicedSessionWiring {
  public:
    VoicedSessionWiring(std::int64_t consecutiveFrames, VoicedEmitter::Emit emit,
                        VoicedEmitter::OnFirstVoiced onFirstVoiced,
                        float rmsThreshold = VoicedGate::defaultThreshold);

    void feed(float level) { emitter_.feed(level); }

    // Resets the gate, then runs `start` (outside the gate's lock).
    void resetAndStart(const std::function<void()>& start);

    const VoicedEmitter& emitter() const { return emitter_; }

  private:
    VoicedEmitter emitter_;
};

}  // namespace halvoro
