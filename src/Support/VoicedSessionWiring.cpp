/*
 * Owns one VoicedEmitter built from the given settings. For each new dictation it clears the gate
 * and the run flag before the start callback runs.
 */
#include "Support/VoicedSessionWiring.h"

namespace halvoro {

VoicedSessionWiring::VoicedSessionWiring(std::int64_t consecutiveFrames, VoicedEmitter::Emit emit,
                                         VoicedEmitter::OnFirstVoiced onFirstVoiced,
                                         float rmsThreshold)
    : emitter_(rmsThreshold, consecutiveFrames, std::move(emit), std::move(onFirstVoiced)) {}

void VoicedSessionWiring::resetAndStart(const std::function<void()>& start) {
    emitter_.reset();
    if (start) {
        start();
    }
}

}  // namespace halvoro
