/*
 * Feeds levels through the gate under the lock and calls the callbacks only after unlocking. Reset
 * rebuilds the gate from the stored threshold and frame count, so each run starts unarmed.
 */
#include "Support/VoicedEmitter.h"

namespace halvoro {

VoicedEmitter::VoicedEmitter(float rmsThreshold, std::int64_t consecutiveFrames, Emit emit,
                             OnFirstVoiced onFirstVoiced)
    : rmsThreshold_(rmsThreshold),
      consecutiveFrames_(consecutiveFrames),
      gate_(rmsThreshold, consecutiveFrames),
      emit_(std::move(emit)),
      onFirstVoiced_(std::move(onFirstVoiced)) {}

void VoicedEmitter::feed(float level) {
    bool first = false;
    {
        std::lock_guard guard(lock_);
        if (!gate_.feed(level)) {
            return;
        }
        // The flag flips under the lock, so after each reset at most one armed frame sees first as
        // true.
        first = !emittedThisRun_;
        emittedThisRun_ = true;
    }
    if (emit_) {
        emit_();
    }
    if (first && onFirstVoiced_) {
        onFirstVoiced_(level);
    }
}

void VoicedEmitter::reset() {
    std::lock_guard guard(lock_);
    gate_ = VoicedGate(rmsThreshold_, consecutiveFrames_);
    emittedThisRun_ = false;
}

VoicedGate VoicedEmitter::gate() const {
    std::lock_guard guard(lock_);
    return gate_;
}

}  // namespace halvoro
