/*
 * Samples Waveform's bar fractions across time to check their ranges for several levels, then
 * checks the fixed opacity of each bar in the monochrome style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Indicator/Waveform.h"

namespace halvoro {
namespace {

// The smallest and largest fraction of a bar over many frames.
std::pair<double, double> range(int index, double level) {
    double lo = 2, hi = -1;
    // 200000 samples 0.0005 apart span 0 to 100 in the time argument.
    for (int frame = 0; frame < 200000; ++frame) {
        const double f = Waveform::barFraction(index, level, frame * 0.0005);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    return {lo, hi};
}

TEST(WaveformTest, BarFractionRanges) {
    struct Case {
        const char* name;
        int index;
        double level;
        double lo, hi;
    };
    // Levels are held to 0 to 1: over-full matches full, negative and NaN match silence, and 0.6
    // already reaches full's range. The end bars move within a narrower band than the middle one.
    const Case cases[] = {
        {"silence, middle", 6, 0, 0.2551, 0.2980},
        {"silence, first", 0, 0, 0.2393, 0.2629},
        {"silence, last", 12, 0, 0.2393, 0.2629},
        {"full, middle", 6, 1, 0.5710, 1.0},
        {"full, end", 0, 1, 0.4131, 0.6490},
        {"over full", 6, 1.7, 0.5710, 1.0},
        {"saturating", 6, 0.6, 0.5710, 1.0},
        {"negative", 6, -3, 0.2551, 0.2980},
        {"not a number", 6, std::nan(""), 0.2551, 0.2980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [lo, hi] = range(c.index, c.level);
        EXPECT_NEAR(lo, c.lo, 5e-4);
        EXPECT_NEAR(hi, c.hi, 5e-4);
    }
}

TEST(WaveformTest, MonochromeOpacities) {
    // Opacity rises from 0.6 at both ends to 1 at the middle bar 6, by 0.4 / 6 ≈ 0.0667 a bar.
    const double expected[] = {0.6,    0.6667, 0.7333, 0.8,    0.8667, 0.9333, 1.0,
                               0.9333, 0.8667, 0.8,    0.7333, 0.6667, 0.6};
    for (int i = 0; i < Waveform::barCount; ++i) {
        EXPECT_NEAR(Waveform::monochromeOpacity(i), expected[i], 1e-4) << i;
    }
}

}  // namespace
}  // namespace halvoro
