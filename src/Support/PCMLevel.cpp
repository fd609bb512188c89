/*
 * Turns a block of raw 16-bit PCM into a 0-to-1 meter level in one pass over the bytes, with no
 * allocation.
 */
#include "Support/PCMLevel.h"

#include <cmath>
#include <cstdint>

namespace halvoro::PCMLevel {

float rms(QByteArrayView bytes) {
    const qsizetype samples = bytes.size() / 2;
    if (samples == 0) {
        return 0.0f;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    double sum = 0.0;
    for (qsizetype i = 0; i < samples; ++i) {
        // The low byte comes first, and the int16 cast makes 0xFFFF read as -1.
        const auto raw = static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        const double s = static_cast<std::int16_t>(raw) / 32767.0;
        sum += s * s;
    }
    // The result is the RMS times 4, so an RMS of 0.1 gives 0.4, and an RMS of 0.25 or more
    // reaches the cap of 1.
    const double level = std::sqrt(sum / static_cast<double>(samples)) * 4.0;
    return static_cast<float>(level < 1.0 ? level : 1.0);
}

}  // namespace halvoro::PCMLevel
