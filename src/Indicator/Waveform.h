#pragma once

namespace halvoro::Waveform {

// The recording indicator's waveform: 13 bars whose heights follow the input level, with a
// per-bar wobble that keeps them moving in silence.

inline constexpr int barCount = 13;
inline constexpr double minimumBarFraction = 0.22;
inline constexpr double levelGain = 1.7;
inline constexpr double levelExponent = 0.62;

// The vertical scale of bar `index` (0...12) at `level` and time `t` (seconds since
// 2001-01-01 UTC): between 0.22 and 1. The level is clamped to 0...1 here.
double barFraction(int index, double level, double t);

// The opacity of bar `index` in the monochrome style: 1 at the middle, 0.6 at the ends.
double monochromeOpacity(int index);

// Seconds since 2001-01-01 00:00 UTC now, the waveform's clock.
double referenceTime();

}  // namespace halvoro::Waveform
