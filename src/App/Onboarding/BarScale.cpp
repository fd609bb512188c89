#include "App/Onboarding/BarScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace halvoro {

double barScale(int index, double seconds, double level) {
    // std::min(NaN, 1) keeps the NaN, which would paint garbage: read it as silence.
    const double clamped = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
    const double amp = 1.4 * std::sqrt(clamped);
    const double wave = 0.5 + 0.5 * std::sin(seconds * (index % 4 + 5) + index);
    const double taper = 1.0 - 0.4 * std::abs(index - 7) / 7.0;
    const double raw = (0.5 + 0.5 * wave) * (0.12 + 0.88 * amp) * taper;
    return std::min(raw, 1.0) * 0.88 + 0.12;
}

}  // namespace halvoro
