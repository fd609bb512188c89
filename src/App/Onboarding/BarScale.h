#pragma once

namespace halvoro {

// The vertical scale, 0.12 to 1, of bar `index` (0 to 14) of the microphone level meter
// at `seconds` for `level`: each bar waves at its own speed and phase, louder input raises
// it and the outer bars stay lower than the middle one. A level outside 0 to 1 is clamped;
// a non-finite one reads as silence.
double barScale(int index, double seconds, double level);

}  // namespace halvoro
