/*
 * Pure functions with no state: they map a bar index, an input level and a time to a bar's height
 * and opacity.
 */
#include "Indicator/Waveform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Support/Clock.h"

namespace halvoro::Waveform {

double barFraction(int index, double level, double t) {
    const double l = level > 0 ? std::min(level, 1.0) : 0.0;  // NaN reads as silence
    // Gain and exponent lift quiet input. Level 0.3 gives 0.51^0.62 ≈ 0.66, and any level from
    // about 0.59 up saturates at 1.
    const double a = std::min(1.0, std::pow(l * levelGain, levelExponent));
    const int k = (7 * index) % 5;
    const double wobble = (std::sin(t * (k * 1.3 + 4.5) + index * 1.1) * 0.5 + 0.5) * 0.55 + 0.45;
    // The taper is 1 at the middle bar 6 and 0.55 at bars 0 and 12.
    const double taper = 1 - (std::abs(index - 6) / 6.0) * 0.45;
    const double h = wobble * (a * 0.9 + 0.1) * taper;
    return std::min(h, 1.0) * 0.78 + minimumBarFraction;
}

double monochromeOpacity(int index) {
    return 1 - 0.4 * std::abs(index - 6) / 6.0;
}

double referenceTime() {
    constexpr double kUnixTimeOfReferenceDate = 978307200;
    return Clock::epochSeconds() - kUnixTimeOfReferenceDate;
}

}  // namespace halvoro::Waveform
