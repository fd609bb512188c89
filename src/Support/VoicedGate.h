#pragma once

#include <cstdint>

namespace halvoro {

// Counts consecutive frames whose level reaches the threshold; armed once a run is
// long enough, disarmed by the next quieter frame.
struct VoicedGate {
    static constexpr float defaultThreshold = 0.015f;
    static constexpr std::int64_t defaultConsecutiveFrames = 2;

    float rmsThreshold = defaultThreshold;  // inclusive
    std::int64_t consecutiveFrames = defaultConsecutiveFrames;
    std::int64_t run = 0;
    bool inRun = false;

    VoicedGate(float threshold, std::int64_t frames)
        : rmsThreshold(threshold), consecutiveFrames(frames) {}

    // Whether the gate is armed after this frame. A NaN level counts as unvoiced.
    bool feed(float level) {
        if (!(level >= rmsThreshold)) {
            run = 0;
            inRun = false;
            return false;
        }
        ++run;
        if (run >= consecutiveFrames) {
            inRun = true;
            return true;
        }
        return inRun;
    }

    bool operator==(const VoicedGate&) const = default;
};

}  // namespace halvoro
