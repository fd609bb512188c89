#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct soxr;

namespace halvoro {

// Turns interleaved microphone frames of any rate, channel count and sample format into
// 16 kHz mono signed 16-bit samples. The resampler keeps its filter state from one buffer
// to the next, so consecutive buffers join without a seam; it is never told that the
// stream ended. Not thread-safe: one converter serves one tap thread.
//
// The resampler filters in blocks, so on its own it hands out a few hundred samples more
// or less than a buffer's share. The converter holds back a constant reserve of output,
// the largest lag the resampler can have (measured once when the converter is made, about
// 15 ms at 48 kHz), and releases each buffer's exact share: every chunk carries the
// duration of the buffer it came from, within a sample.
class PCMConverter {
  public:
    static constexpr int targetSampleRate = 16'000;

    // None when the input format has no rate, no channels or an unknown sample format,
    // or when the resampler cannot be created for it.
    static std::unique_ptr<PCMConverter> make(const QAudioFormat& inputFormat);

    ~PCMConverter();
    PCMConverter(const PCMConverter&) = delete;
    PCMConverter& operator=(const PCMConverter&) = delete;

    // The target format: 16 kHz, one channel, signed 16-bit.
    static QAudioFormat targetFormat();

    const QAudioFormat& inputFormat() const { return inputFormat_; }

    // Converts whole frames of `input` (a trailing partial frame is ignored). None when
    // nothing came out, or when the resampler failed (logged).
    std::optional<std::vector<std::int16_t>> convert(std::span<const std::byte> input);

    // The samples as little-endian bytes, two per sample; none when there are none.
    static std::optional<QByteArray> int16Data(std::span<const std::int16_t> samples);

    // Loudness in 0...1: four times the RMS of the samples (full scale 32767), capped at 1.
    static float level(std::span<const std::int16_t> samples);

    // A short human-readable form of a format, for error details.
    static QString describe(const QAudioFormat& format);

  private:
    PCMConverter(const QAudioFormat& inputFormat, soxr* resampler, std::uint64_t reserve);

    void downmix(std::span<const std::byte> frames, std::size_t frameCount);
    bool resample(std::size_t frameCount);

    QAudioFormat inputFormat_;
    soxr* resampler_;
    std::vector<float> mono_;           // scratch, reused across buffers
    std::vector<std::int16_t> queued_;  // resampled, not yet handed out
    std::uint64_t framesIn_ = 0;        // input frames converted so far
    std::uint64_t samplesOut_ = 0;      // samples handed out so far
    const std::uint64_t reserve_;       // samples held back behind the ideal count
};

}  // namespace halvoro
