#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "Support/VoicedGate.h"

namespace halvoro {

// Applies a VoicedGate to the level of every captured buffer and reports voiced
// frames. `feed` runs on the audio thread: it allocates nothing, holds the lock only
// for the gate's arithmetic, and calls the callbacks after releasing it, on the
// feeding thread (so they must not block, and may call back into the emitter).
class VoicedEmitter {
  public:
    using Emit = std::function<void()>;
    using OnFirstVoiced = std::function<void(float level)>;

    // `emit` fires for every voiced frame once the gate is armed; `onFirstVoiced` (may
    // be empty) at most once per reset, after the first such `emit`.
    VoicedEmitter(float rmsThreshold, std::int64_t consecutiveFrames, Emit emit,
                  OnFirstVoiced onFirstVoiced);

    VoicedEmitter(const VoicedEmitter&) = delete;
    VoicedEmitter& operator=(const VoicedEmitter&) = delete;

    void feed(float level);
    // Back to the base threshold and frame count with no run and nothing emitted. A
    // concurrent frame lands wholly before or after the reset.
    void reset();

    // A copy of the working gate, for inspection.
    VoicedGate gate() const;

  private:
    mutable std::mutex lock_;
    const float rmsThreshold_;
    const std::int64_t consecutiveFrames_;
    VoicedGate gate_;
    bool emittedThisRun_ = false;
    const Emit emit_;
    const OnFirstVoiced onFirstVoiced_;
};

}  // namespace halvoro
