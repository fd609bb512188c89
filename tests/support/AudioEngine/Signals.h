#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace halvoro::test {

// Interleaved frames of a sine tone in `format`, every channel carrying the same signal,
// starting at frame `firstFrame` of an endless tone (so consecutive calls join smoothly).
inline QByteArray sineFrames(const QAudioFormat& format, double frequency, double amplitude,
                             std::int64_t firstFrame, int frameCount) {
    QByteArray bytes(static_cast<qsizetype>(frameCount) * format.bytesPerFrame(), '\0');
    char* at = bytes.data();
    for (int i = 0; i < frameCount; ++i) {
        const double t = static_cast<double>(firstFrame + i) / format.sampleRate();
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * t);
        for (int channel = 0; channel < format.channelCount(); ++channel) {
            switch (format.sampleFormat()) {
                case QAudioFormat::UInt8: {
                    const auto sample =
                        static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * value));
                    std::memcpy(at, &sample, 1);
                    break;
                }
                case QAudioFormat::Int16: {
                    const auto sample = static_cast<std::int16_t>(std::lround(32767.0 * value));
                    std::memcpy(at, &sample, 2);
                    break;
                }
                case QAudioFormat::Int32: {
                    const auto sample =
                        static_cast<std::int32_t>(std::llround(2147483647.0 * value));
                    std::memcpy(at, &sample, 4);
                    break;
                }
                case QAudioFormat::Float: {
                    const auto sample = static_cast<float>(value);
                    std::memcpy(at, &sample, 4);
                    break;
                }
                default:
                    break;
            }
            at += format.bytesPerSample();
        }
    }
    return bytes;
}

inline QAudioFormat audioFormat(int rate, int channels, QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

inline std::span<const std::byte> asBytes(const QByteArray& bytes) {
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The samples of a little-endian 16-bit chunk.
inline std::vector<std::int16_t> samplesOf(const QByteArray& chunk) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(chunk.size() / 2));
    qFromLittleEndian<std::int16_t>(chunk.constData(), static_cast<qsizetype>(samples.size()),
                                    samples.data());
    return samples;
}

// A least-squares fit of one sine of a known frequency (plus offset) to the samples.
// A signal that is that tone leaves a residual near zero everywhere; a wrong frequency,
// a dropped or repeated stretch, or a step at a buffer seam leaves a large one.
struct ToneFit {
    double amplitude = 0;    // in sample units
    double maxResidual = 0;  // largest |sample - fit|
    double rmsResidual = 0;
};

inline ToneFit fitTone(std::span<const std::int16_t> samples, double sampleRate, double frequency) {
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    // Normal equations for [sin, cos, 1].
    double ss = 0, sc = 0, s1 = 0, cc = 0, c1 = 0, n = 0, ys = 0, yc = 0, y1 = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double s = std::sin(w * static_cast<double>(i));
        const double c = std::cos(w * static_cast<double>(i));
        const double y = samples[i];
        ss += s * s, sc += s * c, s1 += s, cc += c * c, c1 += c, n += 1;
        ys += y * s, yc += y * c, y1 += y;
    }
    // Solve the 3x3 system by Cramer's rule.
    const double a[3][3] = {{ss, sc, s1}, {sc, cc, c1}, {s1, c1, n}};
    const double b[3] = {ys, yc, y1};
    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(a);
    double coefficients[3];
    for (int k = 0; k < 3; ++k) {
        double m[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                m[r][c] = c == k ? b[r] : a[r][c];
            }
        }
        coefficients[k] = det(m) / d;
    }
    ToneFit fit;
    fit.amplitude = std::hypot(coefficients[0], coefficients[1]);
    double squares = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double model = coefficients[0] * std::sin(w * static_cast<double>(i)) +
                             coefficients[1] * std::cos(w * static_cast<double>(i)) +
                             coefficients[2];
        const double residual = std::abs(samples[i] - model);
        fit.maxResidual = std::max(fit.maxResidual, residual);
        squares += residual * residual;
    }
    fit.rmsResidual =
        samples.empty() ? 0 : std::sqrt(squares / static_cast<double>(samples.size()));
    return fit;
}

}  // namespace halvoro::test
