#pragma once

#include <QByteArrayView>

namespace halvoro::PCMLevel {

// Loudness of a block of little-endian signed 16-bit samples: four times the RMS of the
// samples scaled to ±1, capped at 1. An odd last byte is ignored; no samples give 0.
// Allocation-free; safe on the audio thread.
float rms(QByteArrayView bytes);

}  // namespace halvoro::PCMLevel
